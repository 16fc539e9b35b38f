#pragma once

// TCP connections of the game and the framing of their documents: every document travels as a
// 4-byte big-endian length followed by that many bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

constexpr uint16_t GAME_TCP_PORT = 6642;
constexpr size_t FRAME_HEADER_SIZE = 4;
// The longest document each end takes in one frame: the client's receive buffer, and the
// server's buffer for each connected player.
constexpr uint32_t CLIENT_RECEIVE_LIMIT = 65536;
constexpr uint32_t SERVER_RECEIVE_LIMIT = 8192;

// The game's TCP port: 6642, or the number in ZEL_TCP_PORT when that is one (0 = any free port).
uint16_t tcpPort();

// Where a guest dials: an address and a port.
struct TcpEndpoint {
    std::string address;
    uint16_t port;
};

// "address:port", or an address alone on tcpPort(); none when the port is not a number from 1 to
// 65535. The address is taken as it stands: connecting refuses one that is not dotted IPv4.
std::optional<TcpEndpoint> tcpEndpoint(const std::string& text);

// The address to listen on: "0.0.0.0" (every interface) while ZEL_TCP_ADDRESS is unset or empty,
// else its value when that is a dotted IPv4 address; none for anything else.
std::optional<std::string> tcpListenAddress();
constexpr const char* ANY_ADDRESS = "0.0.0.0";

void encodeFrameLength(uint32_t length, uint8_t (&out)[FRAME_HEADER_SIZE]);
uint32_t decodeFrameLength(const uint8_t (&in)[FRAME_HEADER_SIZE]);

// A new TCP socket (close-on-exec); -1 and errno on failure.
int tcpSocket();

// Connects to a dotted IPv4 address (no name is looked up) and port; false when the text is not
// such an address or the connection fails.
bool tcpConnect(int fd, const std::string& address, uint16_t port);

// A socket listening on a dotted IPv4 address ("0.0.0.0" for any) and port (0 for any free one),
// with SO_REUSEADDR; -1 and errno on failure. Not blocking when asked, so that accepting a
// connection that has gone again never waits.
int tcpListen(const std::string& address, uint16_t port, int backlog, bool nonBlocking = false);

// Takes one waiting connection (close-on-exec, blocking); -1 and errno on failure (EAGAIN when
// none waits on a listening socket that is not blocking).
int tcpAccept(int listeningFd);

// The dotted IPv4 address of the first interface that is up and not loopback; empty when there
// is none.
std::string hostAddress();

// The local port a socket is bound to; 0 when it cannot be had.
uint16_t tcpBoundPort(int fd);

// Send and receive time-outs, and TCP_NODELAY; results are not looked at.
void setTransferOptions(int fd, std::chrono::milliseconds timeout);

// Fixes the system's send buffer at about bytes, so that what a peer leaves unread piles up
// where its owner can see it instead of in a buffer the system keeps growing; results are not
// looked at.
void limitSendBuffer(int fd, int bytes);

// The next close resets the connection: what is still unsent goes, and the peer learns at once
// instead of behind bytes it never takes; results are not looked at.
void resetOnClose(int fd);

// How many bytes can be read now; -1 and errno on failure.
int pendingBytes(int fd);

// Whether the peer has closed its side or the connection is in error; never blocks.
bool peerHasGone(int fd);

} // namespace platform
