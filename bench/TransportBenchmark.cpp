// A request and its response through the port connection and through the TCP socket, each beside
// a bare socket ping-pong of the same size between the same two processes.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/net/Socket.h"
#include "foundation/net/SocketListener.h"
#include "foundation/system/SystemProcess.h"
#include "bench/PingPong.h"
#include "foundation/system/SystemSignal.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PortServer.h"
#include "tests/support/PrivatePortDirectory.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

const char* const PORT_NAME = "Zel-Bench";

// Every benchmark registered below runs once for each of these sizes and finds its own in
// state.range(0). The largest is the platform's own client limit, so the biggest message still
// fits what a client accepts.
void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int64_t size : {int64_t{64}, int64_t{1024}, int64_t{16384}, int64_t{platform::CLIENT_RECEIVE_LIMIT}})
        benchmark->Arg(size);
}

void bareRoundTrips(benchmark::State& state, int type)
{
    const size_t size = static_cast<size_t>(state.range(0));
    int pair[2];
    ::socketpair(AF_UNIX, type, 0, pair);
    const int buffer = 1 << 20;
    // Both ends ask for a send buffer of 1 << 20, or 1048576 bytes. A packet socket sends a packet
    // whole or not at all, so a large size would be refused if the buffer could not hold it.
    for (int fd : pair)
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    bench::timePingPong(state, pair, size);
}

void BM_BarePacketPingPong(benchmark::State& state)
{
    bareRoundTrips(state, SOCK_SEQPACKET);
}

// The child process serves the port and this process is the client, so each iteration crosses the
// process boundary twice.
void BM_PortConnectionRoundTrip(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    test::PrivatePortDirectory directory;
    int ready[2];
    ::pipe(ready);
    test::ChildProcess server([&]() -> int {
        test::PortServer port(PORT_NAME);
        // The byte is written after the port is claimed and before the accept that blocks. The
        // parent reads it before connecting, so it cannot look for a port that does not exist yet.
        if (!port.claimed() || ::write(ready[1], "+", 1) != 1 || !port.acceptClient())
            return 1;
        const std::string response(size, 'r');
        platform::PortPacket request;
        // As a server does: the request is replied once copied, the response follows as data in
        // the same packet.
        while (port.next(request) && request.command == platform::PORT_DATA_FOR_SERVER)
            if (port.replyWithData(request, 1, response) != 1)
                return 2;
        return port.reply(request, 1) ? 0 : 3;
    }, test::ChildProcess::NO_WATCHDOG); // ends with the connection, as the echoes do
    char byte;
    ::read(ready[0], &byte, 1);

    SystemProcess process(1000ms);
    auto signal = process.createSignal();
    PortConnection connection(signal);
    bool answered = false;
    // receive() stands on the left so that it is called even when an answer was already seen. The
    // old value is kept, so a later signal that brings no message cannot erase the answer.
    signal->connect([&] { answered = connection.receive() != nullptr || answered; });
    if (!connection.connect(PORT_NAME))
        state.SkipWithError("no connection");
    ByteBuffer request(static_cast<uint32_t>(size));
    for (auto _ : state) {
        // Cleared before the send, since clearing afterwards could wipe out a response that had
        // already been noted.
        answered = false;
        if (!connection.send(&request)) {
            state.SkipWithError("send failed");
            break;
        }
        // The flag is tested again after every wait, because a wait may return without the
        // response having come.
        while (!answered)
            process.wait();
    }
    // The child has no watchdog and serves until the connection ends, so waiting for it before
    // disconnecting would hang.
    connection.disconnect();
    server.wait();
}

void BM_BareTcpPingPong(benchmark::State& state)
{
    int pair[2];
    bench::connectTcpPair(pair);
    bench::timePingPong(state, pair, static_cast<size_t>(state.range(0)));
}

class Reader : public SocketListener {
public:
    explicit Reader(uint32_t size) : m_buffer(size) {}
    void socketReady(Socket& socket) override
    {
        // The condition does the work: reading repeats until read() returns false.
        while (socket.read(m_buffer)) {
        }
        // Once set, this stays set until the benchmark clears it before its next write.
        m_answered = m_answered || m_buffer.getPosition() != 0;
    }
    ByteBuffer m_buffer;
    bool m_answered = false;
};

// The server's end: every frame goes back as it came, in one send.
int echoFrames(int fd)
{
    // The header is read first because it gives the body's length, which does not count the header
    // itself. Failing to read another header is the normal end and returns 0.
    std::vector<char> header(platform::FRAME_HEADER_SIZE);
    std::vector<char> frame;
    while (bench::moveAll(fd, header, false)) {
        uint8_t length[platform::FRAME_HEADER_SIZE];
        std::memcpy(length, header.data(), sizeof length);
        std::vector<char> body(platform::decodeFrameLength(length));
        if (!bench::moveAll(fd, body, false))
            return 1;
        frame.assign(header.begin(), header.end());
        frame.insert(frame.end(), body.begin(), body.end());
        if (!bench::moveAll(fd, frame, true))
            return 2;
    }
    return 0;
}

void BM_SocketRoundTrip(benchmark::State& state)
{
    const uint32_t size = static_cast<uint32_t>(state.range(0));
    // Port 0 lets the system pick a free port. Its number travels in ZEL_TCP_PORT, which must be
    // set before connect(), as that call names only the address.
    const int listener = platform::tcpListen("127.0.0.1", 0, 1);
    ::setenv("ZEL_TCP_PORT", std::to_string(platform::tcpBoundPort(listener)).c_str(), 1);
    SystemProcess process(1000ms);
    Reader reader(size);
    auto socket = process.createSocket(&reader);
    socket->connect("127.0.0.1");
    // One thread can connect first and accept afterwards, because the kernel completes the
    // connection in the listener's backlog.
    const int peer = ::accept(listener, nullptr, nullptr);
    // Without TCP_NODELAY the echo's last small segment could be held back for an acknowledgement,
    // and that delay would be measured too.
    const int on = 1;
    ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The child closes its inherited copy of the client's descriptor. Otherwise it would hold that
    // end open itself and never see the end of the stream.
    test::ChildProcess child([&] { ::close(socket->getDescriptor()); return echoFrames(peer); },
                             test::ChildProcess::NO_WATCHDOG);
    ::close(peer);
    ByteBuffer request(size);
    for (auto _ : state) {
        reader.m_answered = false;
        if (!socket->write(request)) {
            state.SkipWithError("write failed");
            break;
        }
        while (!reader.m_answered)
            process.wait();
    }
    // Closing the client end is what makes echoFrames return, so it comes before the wait for the
    // child.
    socket->close();
    ::close(listener);
    child.wait();
}

} // namespace

BENCHMARK(BM_BarePacketPingPong)->Apply(sizes);
BENCHMARK(BM_PortConnectionRoundTrip)->Apply(sizes);
BENCHMARK(BM_BareTcpPingPong)->Apply(sizes);
BENCHMARK(BM_SocketRoundTrip)->Apply(sizes);
