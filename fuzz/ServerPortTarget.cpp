// The server's public port and a local client's port over any packets that client sends: each
// message is answered once, in order, and untouched unless it is taken (a connect before the
// client is connected, then its documents and its disconnect); the listener hears of the
// client, of exactly the whole documents it sent while connected, in order, and of its end; a
// broken packet closes the connection.
//
// The input is a list of packets, each seven bytes and some more: flags (bits 0-1 the kind,
// bit 2 a short packet without fields, bit 3 adds 65536 to the value, bit 4 pads the document
// with zeros to the value's length, bit 5 sends the bytes that follow as the whole packet),
// command, result, pointer, the value (16 bits, least significant byte first), a length, then
// that many bytes.

#include "fuzz/FuzzSupport.h"

#include "platform/PortChannel.h"
#include "server/core/ClientPort.h"
#include "server/core/PortListener.h"
#include "server/core/ServerProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::PortChannel;
using platform::PortPacket;

const std::string NAME = "Zel-Server";
constexpr size_t ENTRY_HEAD = 7;
// Few enough that neither end's socket fills while the other is not reading.
constexpr size_t MOST_PACKETS = 32;
constexpr int MOST_STEPS = 2000;

// What the server's port told of the client.
class Recorder : public PortListener {
public:
    void portConnected(std::shared_ptr<ClientPort> port) override
    {
        fuzz::require(!client, "a client connects once");
        client = std::move(port);
    }
    void portMessage(ClientPort& port, std::unique_ptr<ByteBuffer> document) override
    {
        fuzz::require(client && port == *client && !ended, "documents come from the connected client");
        documents.push_back(fuzz::bytesOf(*document));
    }
    void portDisconnected(ClientPort& port) override
    {
        fuzz::require(client && port == *client && !ended, "a client ends once");
        ended = true;
    }

    std::shared_ptr<ClientPort> client;
    std::vector<std::string> documents;
    bool ended = false;
};

// A private port directory for the run, and the server's process with its public port in it.
struct Stage {
    Stage()
    {
        char pattern[] = "/tmp/zel-fuzz-XXXXXX";
        fuzz::require(::mkdtemp(pattern) != nullptr, "a private directory");
        directory = pattern;
        ::setenv("ZEL_RUNTIME_DIR", directory.c_str(), 1);
        process = std::make_unique<ServerProcess>(std::chrono::milliseconds(20));
        process->openPublicPort(NAME, &recorder);
    }
    // The port goes with the process, before its directory.
    ~Stage()
    {
        process.reset();
        ::rmdir(directory.c_str());
    }
    std::string directory;
    Recorder recorder;
    std::unique_ptr<ServerProcess> process;
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

// One packet's bytes as the client sends them.
std::string packetOf(const uint8_t* entry, const uint8_t* extra, size_t length)
{
    const std::string bytes(reinterpret_cast<const char*>(extra), length);
    if (entry[0] & 32)
        return bytes;
    const uint32_t value = (entry[4] | uint32_t(entry[5]) << 8) + ((entry[0] & 8) ? 65536u : 0u);
    const PortPacket header{entry[0] & 3u, entry[1], entry[2], entry[3], value, (entry[0] & 4) == 0};
    uint8_t written[platform::PORT_HEADER_SIZE];
    std::string packet(reinterpret_cast<const char*>(written), platform::encodePortHeader(header, written));
    packet += bytes;
    if ((entry[0] & 16) && header.hasFields && packet.size() < platform::PORT_HEADER_SIZE + value)
        packet.resize(platform::PORT_HEADER_SIZE + value);
    return packet;
}

std::vector<std::string> scriptOf(const uint8_t* data, size_t size)
{
    std::vector<std::string> script;
    for (size_t at = 0; size - at >= ENTRY_HEAD && script.size() < MOST_PACKETS;) {
        const size_t length = std::min<size_t>(data[at + 6], size - at - ENTRY_HEAD);
        script.push_back(packetOf(data + at, data + at + ENTRY_HEAD, length));
        at += ENTRY_HEAD + length;
    }
    return script;
}

// The reply a message is owed; the answer to a connect taken names the new port by any id.
struct Owed {
    PortPacket reply;
    bool anyValue = false;
};

// What the server does with the client's packets, step by step.
struct Model {
    enum class State { WAITING, CONNECTED, ENDED };

    // Notes the reply the packet is owed (none for a reply of the client's); false when the
    // packet is broken and closes the connection.
    bool take(const std::string& packet)
    {
        PortPacket message;
        if (!platform::decodePortHeader(reinterpret_cast<const uint8_t*>(packet.data()), packet.size(), message))
            return false;
        if (message.kind != platform::PORT_MESSAGE)
            return true;
        Owed owed{message};
        owed.reply.kind = platform::PORT_REPLY;
        if (state == State::WAITING && isConnect(message)) {
            state = State::CONNECTED;
            owed.reply.result = 1;
            owed.anyValue = true;
        } else if (state == State::CONNECTED && message.command == platform::PORT_DISCONNECT) {
            state = State::ENDED;
            owed.reply.result = 1;
        } else if (state == State::CONNECTED && isDocument(message, packet)) {
            owed.reply.result = 1;
            documents.push_back(packet.substr(platform::PORT_HEADER_SIZE));
        }
        replies.push_back(owed);
        return true;
    }

    static bool isConnect(const PortPacket& message)
    {
        return message.hasFields && message.command == platform::PORT_CONNECT && message.pointer != 0
            && message.value == 0;
    }
    static bool isDocument(const PortPacket& message, const std::string& packet)
    {
        return message.hasFields && message.command == platform::PORT_DATA_FOR_SERVER && message.pointer != 0
            && message.value != 0 && message.value == packet.size() - platform::PORT_HEADER_SIZE
            && message.value <= ClientPort::DOCUMENT_LIMIT;
    }

    State state = State::WAITING;
    std::vector<Owed> replies;
    std::vector<std::string> documents;
};

// The client's end: sends without waiting for the server, which it serves meanwhile, and keeps
// the replies it receives.
struct Client {
    explicit Client(Stage& stage)
        : on(stage)
        , channel(PortChannel::connect(NAME))
    {
        fuzz::require(channel != nullptr, "the client reaches the server's port");
    }

    void send(const std::string& packet)
    {
        for (int steps = 0; ::send(channel->getDescriptor(), packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0
             && errno == EAGAIN; ++steps) {
            fuzz::require(steps < MOST_STEPS, "the server takes what it is sent");
            serve();
        }
    }
    // One step of the server after taking the replies that have come; false once closed.
    bool serve()
    {
        for (;;) {
            PortPacket reply;
            const auto received = channel->receive(reply, false);
            if (received == PortChannel::Received::CLOSED)
                return false;
            if (received == PortChannel::Received::NOTHING)
                break;
            replies.push_back(reply);
        }
        on.process->wait();
        return true;
    }
    // Serves until the client has that many replies, or until the server has closed the
    // connection when it must.
    void await(size_t owed, bool closes)
    {
        for (int steps = 0; closes || replies.size() < owed; ++steps) {
            fuzz::require(steps < MOST_STEPS, "every message is answered");
            if (!serve())
                return;
        }
    }

    Stage& on;
    std::unique_ptr<PortChannel> channel;
    std::vector<PortPacket> replies;
};

void expectReplies(const std::vector<PortPacket>& got, const std::vector<Owed>& owed)
{
    fuzz::require(got.size() == owed.size(), "every message is answered once");
    for (size_t i = 0; i < got.size(); ++i) {
        const PortPacket& a = got[i];
        const PortPacket& b = owed[i].reply;
        fuzz::require(a.kind == b.kind && a.command == b.command && a.result == b.result
                && a.hasFields == b.hasFields && a.pointer == b.pointer
                && (owed[i].anyValue ? a.value != 0 : a.value == b.value),
            "a message is answered untouched unless taken");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage& on = stage();
    on.recorder = Recorder();
    Model model;
    bool broken = false;
    {
        Client client(on);
        for (const std::string& packet : scriptOf(data, size)) {
            client.send(packet);
            if (!model.take(packet)) {
                broken = true;
                break;
            }
        }
        client.await(model.replies.size(), broken);
        expectReplies(client.replies, model.replies);
    }
    for (int steps = 0; on.recorder.client && !on.recorder.ended; ++steps) {
        fuzz::require(steps < MOST_STEPS, "a client that goes counts as its end");
        on.process->wait();
    }
    fuzz::require((on.recorder.client != nullptr) == (model.state != Model::State::WAITING),
        "the listener hears of a connect taken");
    fuzz::require(on.recorder.documents == model.documents, "the documents taken are the whole ones sent");
    on.recorder.client.reset();
    return 0;
}
