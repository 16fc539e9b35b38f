// The client's port connection against a server that answers its connect with any packets:
// the connection never hangs, takes a document only from a whole data message whose count
// matches its bytes, and hands those documents out in the order they came.
//
// The input is a list of packets the server sends once the client's connect has arrived, each
// seven bytes and a document: flags (bits 0-1 the kind, bit 2 a short packet without fields),
// command, result, pointer, the value (16 bits, least significant byte first), the document's
// length, then its bytes.

#include "fuzz/FuzzSupport.h"

#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "platform/PublicPort.h"
#include "platform/Posix.h"

#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using platform::PortChannel;
using platform::PortPacket;

const std::string NAME = "Zel-Server";
constexpr size_t ENTRY_HEAD = 7;
// Few enough that the replies to them never fill a socket while both ends are sending.
constexpr size_t MOST_PACKETS = 32;
constexpr size_t RECEIVES = 8;

struct Scripted {
    PortPacket header;
    std::string document;
};

// A private port directory for the run, and the server's public port in it.
struct Stage {
    Stage()
    {
        char pattern[] = "/tmp/zel-fuzz-XXXXXX";
        fuzz::require(::mkdtemp(pattern) != nullptr, "a private directory");
        directory = pattern;
        ::setenv("ZEL_RUNTIME_DIR", directory.c_str(), 1);
        port = platform::PublicPort::claim(NAME);
        fuzz::require(port != nullptr, "the server's port");
    }
    ~Stage()
    {
        port.reset();
        ::rmdir(directory.c_str());
    }
    std::string directory;
    std::unique_ptr<platform::PublicPort> port;
    SystemProcess process{std::chrono::milliseconds(20)};
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

std::vector<Scripted> scriptOf(const uint8_t* data, size_t size)
{
    std::vector<Scripted> script;
    size_t at = 0;
    while (size - at >= ENTRY_HEAD && script.size() < MOST_PACKETS) {
        const uint8_t* entry = data + at;
        Scripted packet;
        packet.header = {entry[0] & 3u, entry[1], entry[2], entry[3], entry[4] | uint32_t(entry[5]) << 8,
                         (entry[0] & 4) == 0};
        const size_t length = std::min<size_t>(entry[6], size - at - ENTRY_HEAD);
        packet.document.assign(reinterpret_cast<const char*>(entry + ENTRY_HEAD), length);
        at += ENTRY_HEAD + length;
        script.push_back(std::move(packet));
    }
    return script;
}

// Sends each packet as it stands, header and document, on the channel's socket.
void sendRaw(int fd, const Scripted& packet)
{
    uint8_t header[platform::PORT_HEADER_SIZE];
    const size_t headerSize = platform::encodePortHeader(packet.header, header);
    std::string bytes(reinterpret_cast<const char*>(header), headerSize);
    bytes += packet.document;
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// The server: takes the client, waits for its connect, sends the script, stops sending and
// takes whatever the client sends until it has gone.
void serve(platform::PublicPort& port, const std::vector<Scripted>& script)
{
    pollfd entry{port.getDescriptor(), POLLIN, 0};
    if (::poll(&entry, 1, 5000) != 1)
        return;
    const auto client = port.accept();
    if (!client)
        return;
    PortPacket arrived;
    if (client->receive(arrived, true) != PortChannel::Received::PACKET)
        return;
    for (const Scripted& packet : script)
        sendRaw(client->getDescriptor(), packet);
    ::shutdown(client->getDescriptor(), SHUT_WR);
    while (client->receive(arrived, true) == PortChannel::Received::PACKET) {
    }
}

bool carriesDocument(const Scripted& packet)
{
    const PortPacket& h = packet.header;
    return h.kind == platform::PORT_MESSAGE && h.hasFields && h.command == platform::PORT_DATA_FOR_CLIENT
        && h.pointer != 0 && h.value != 0 && h.value == packet.document.size();
}

// Each document taken is the next document-carrying message of the script, or a later one.
void expectInOrder(const std::vector<std::string>& taken, const std::vector<Scripted>& script)
{
    size_t next = 0;
    for (const std::string& document : taken) {
        while (next < script.size() && !(carriesDocument(script[next]) && script[next].document == document))
            ++next;
        fuzz::require(next < script.size(), "a document taken is one the server sent, in order");
        ++next;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage& on = stage();
    const auto script = scriptOf(data, size);
    std::thread server(serve, std::ref(*on.port), std::cref(script));
    std::vector<std::string> taken;
    {
        PortConnection connection(on.process.createSignal());
        connection.connect(NAME);
        for (size_t i = 0; i < RECEIVES; ++i)
            if (auto document = connection.receive())
                taken.push_back(fuzz::bytesOf(*document));
        const std::string request = "<Zel/>";
        ByteBuffer buffer(static_cast<uint32_t>(request.size()));
        buffer.put(request);
        connection.send(&buffer);
        while (auto document = connection.receive())
            taken.push_back(fuzz::bytesOf(*document));
        connection.disconnect();
    }
    server.join();
    expectInOrder(taken, script);
    return 0;
}
