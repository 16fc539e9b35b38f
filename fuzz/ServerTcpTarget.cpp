// The server's TCP end over any bytes a player sends, in pieces as they may arrive, before it
// closes: every frame reaches the server whole and exactly as sent, one per readiness, whatever
// the pieces; a frame announced longer than the server takes is refused at its length; the end
// of the bytes is the peer's close, whatever partial frame is left; every refusal leaves the
// connection closed.
//
// The input is a list of pieces, each a byte n and n bytes, sent one after the other.

#include "fuzz/FuzzSupport.h"

#include "foundation/net/socket_error.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "server/core/ClientSocket.h"
#include "server/core/ServerProcess.h"
#include "server/core/ServerSocket.h"
#include "server/core/ServerSocketListener.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <vector>

namespace {

// Stays inside what loopback buffers hold, so the player's send never waits for the server.
constexpr size_t MOST_BYTES = 32 * 1024;
constexpr int MOST_STEPS = 1000;

// What the server's end handed on: the frames taken, then the error that closed it.
class Recorder : public ServerSocketListener {
public:
    void socketAccepted(std::shared_ptr<ClientSocket> socket) override { accepted = std::move(socket); }
    void socketReady(Socket& socket) override
    {
        auto& client = static_cast<ClientSocket&>(socket);
        ByteBuffer buffer(platform::SERVER_RECEIVE_LIMIT);
        try {
            fuzz::require(client.receive(buffer), "a connection is told of only when its frame is taken");
            buffer.flip();
            frames.push_back(fuzz::bytesOf(buffer));
        } catch (const socket_error& failure) {
            fuzz::require(!client.isOpen(), "a refusal closes the connection");
            error = failure.getError();
        }
    }

    std::shared_ptr<ClientSocket> accepted;
    std::vector<std::string> frames;
    std::optional<int32_t> error;
};

// The server's process listening on a free port of its own.
struct Stage {
    Stage()
    {
        ::setenv("ZEL_TCP_PORT", "0", 1);
        process.listen(&recorder);
    }
    uint16_t port() const { return process.getServerSocket()->getPort(); }

    Recorder recorder;
    ServerProcess process{std::chrono::milliseconds(20)};
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

struct Expected {
    std::vector<std::string> frames;
    int32_t error = socket_error::NOT_CONNECTED;
};

// The frames in the bytes, up to the first one announced too long.
Expected framesOf(const std::string& bytes)
{
    Expected expected;
    for (size_t at = 0; bytes.size() - at >= platform::FRAME_HEADER_SIZE;) {
        uint8_t header[platform::FRAME_HEADER_SIZE];
        bytes.copy(reinterpret_cast<char*>(header), sizeof header, at);
        const uint32_t length = platform::decodeFrameLength(header);
        if (length > platform::SERVER_RECEIVE_LIMIT) {
            expected.error = socket_error::NO_BUFFER_SPACE;
            break;
        }
        at += sizeof header;
        if (bytes.size() - at < length)
            break;
        expected.frames.push_back(bytes.substr(at, length));
        at += length;
    }
    return expected;
}

size_t unread(int fd)
{
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? static_cast<size_t>(count) : 0;
}

// Runs the wait loop until the server's end has read all that arrived or has closed.
void serve(Stage& on, ClientSocket& socket)
{
    for (int steps = 0; socket.isOpen() && unread(socket.getDescriptor()) > 0; ++steps) {
        fuzz::require(steps < MOST_STEPS, "what arrives is read");
        on.process.wait();
    }
}

int connectPlayer(Stage& on)
{
    const int player = platform::tcpSocket();
    fuzz::require(player >= 0 && platform::tcpConnect(player, "127.0.0.1", on.port()),
        "the player connects");
    for (int steps = 0; !on.recorder.accepted; ++steps) {
        fuzz::require(steps < MOST_STEPS, "the server takes the player on");
        on.process.wait();
    }
    return player;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MOST_BYTES)
        return 0;
    Stage& on = stage();
    on.recorder = Recorder();
    const int player = connectPlayer(on);
    ClientSocket& socket = *on.recorder.accepted;
    std::string sent;
    for (size_t at = 0; at < size && socket.isOpen();) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const std::string piece(reinterpret_cast<const char*>(data + at + 1), length);
        at += 1 + length;
        if (::send(player, piece.data(), piece.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(piece.size()))
            sent += piece;
        serve(on, socket);
    }
    ::shutdown(player, SHUT_WR);
    for (int steps = 0; socket.isOpen(); ++steps) {
        fuzz::require(steps < MOST_STEPS, "the player's close ends the connection");
        on.process.wait();
    }
    const Expected expected = framesOf(sent);
    fuzz::require(on.recorder.frames == expected.frames, "the frames taken are the frames sent");
    fuzz::require(on.recorder.error == expected.error, "the connection ends as its bytes say");
    platform::closeQuietly(player);
    on.recorder.accepted.reset();
    return 0;
}
