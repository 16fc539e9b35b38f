// The client's TCP framing over any bytes a server sends before it closes: every frame is read
// whole and exactly as sent, "more" tells the truth, a frame longer than the buffer is refused
// after its length, and the end of the bytes closes the socket with the peer's close, never with
// a stall, whatever partial frame is left.

#include "fuzz/FuzzSupport.h"

#include "foundation/net/Socket.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/net/socket_error.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>

namespace {

// Small, so that frames on both sides of the limit fit in an input.
constexpr uint32_t CAPACITY = 4096;
// Stays inside what loopback buffers hold, so the peer's send never waits for the reader.
constexpr size_t MOST_BYTES = 32 * 1024;

struct Loopback {
    Loopback()
        : listener(platform::tcpListen("127.0.0.1", 0, 4))
    {
        fuzz::require(listener >= 0, "a loopback listener");
        ::setenv("ZEL_TCP_PORT", std::to_string(platform::tcpBoundPort(listener)).c_str(), 1);
    }
    int listener;
    SystemProcess process{std::chrono::milliseconds(20)};
};

Loopback& loopback()
{
    static Loopback instance;
    return instance;
}

// Sends the bytes as the server and closes its side; true once the close has reached the client.
bool serverSends(int peer, const uint8_t* data, size_t size, int client)
{
    if (size > 0 && ::send(peer, data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size))
        return false;
    ::shutdown(peer, SHUT_WR);
    for (int tries = 0; tries < 1000; ++tries) {
        if (platform::peerHasGone(client))
            return true;
        pollfd entry{client, POLLRDHUP, 10};
        ::poll(&entry, 1, 10);
    }
    return false;
}

// The length announced at offset; none when fewer bytes than a length are left.
std::optional<uint32_t> lengthAt(const uint8_t* data, size_t size, size_t offset)
{
    if (size - offset < platform::FRAME_HEADER_SIZE)
        return std::nullopt;
    uint8_t length[platform::FRAME_HEADER_SIZE];
    std::copy(data + offset, data + offset + sizeof length, length);
    return platform::decodeFrameLength(length);
}

// Whether the bytes from offset are no whole frame: fewer than a length, or fewer than it says.
bool partialFrame(const uint8_t* data, size_t size, size_t offset)
{
    const auto length = lengthAt(data, size, offset);
    return !length || size - offset - platform::FRAME_HEADER_SIZE < *length;
}

void readAll(Socket& socket, const uint8_t* data, size_t size)
{
    ByteBuffer buffer(CAPACITY);
    size_t consumed = 0;
    try {
        for (;;) {
            const bool more = socket.read(buffer);
            const uint32_t length = buffer.getPosition();
            fuzz::require(consumed + platform::FRAME_HEADER_SIZE + length <= size, "a frame is what was sent");
            uint8_t header[platform::FRAME_HEADER_SIZE];
            platform::encodeFrameLength(length, header);
            fuzz::require(std::equal(header, header + sizeof header, data + consumed), "a frame has the length sent");
            consumed += sizeof header;
            fuzz::require(std::equal(buffer.getData(), buffer.getData() + length, data + consumed),
                          "a frame has the bytes sent");
            consumed += length;
            fuzz::require(more == (consumed < size), "more is told when bytes wait");
        }
    } catch (const socket_error& error) {
        if (error.getError() == socket_error::NO_BUFFER_SPACE) {
            const auto length = lengthAt(data, size, consumed);
            fuzz::require(length && *length > CAPACITY, "only a frame too long is refused, at its length");
            return;
        }
        fuzz::require(error.getError() == socket_error::NOT_CONNECTED, "the end of the bytes is the peer's close");
        fuzz::require(!socket.isOpen(), "the peer's close closes the socket");
        fuzz::require(consumed == size || partialFrame(data, size, consumed), "every whole frame was read first");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MOST_BYTES)
        return 0;
    Loopback& link = loopback();
    auto socket = link.process.listSocket(new Socket(link.process, nullptr, std::chrono::milliseconds(200)));
    fuzz::require(socket->connect("127.0.0.1"), "the client connects");
    const int peer = ::accept(link.listener, nullptr, nullptr);
    fuzz::require(peer >= 0, "the server accepts");
    if (serverSends(peer, data, size, socket->getDescriptor()))
        readAll(*socket, data, size);
    platform::closeQuietly(peer);
    return 0;
}
