#pragma once

// The bare ping-pong the transports' round trips are measured beside: one end of a connected
// socket pair sends a message and reads it back, a child process at the other end echoes it,
// after keeping its processor busy for a while when asked (as a server busy with each request).

#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/support/ChildProcess.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace bench {

// Sends or receives all of the bytes; false when the connection ends first.
inline bool moveAll(int fd, std::vector<char>& bytes, bool sending)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t moved = sending ? platform::sendBytes(fd, bytes.data() + done, bytes.size() - done)
                                      : platform::receiveBytes(fd, bytes.data() + done, bytes.size() - done, 0);
        if (moved <= 0)
            return false;
        done += static_cast<size_t>(moved);
    }
    return true;
}

// Connects the pair over loopback TCP, each end sending at once (no Nagle delay).
inline void connectTcpPair(int (&pair)[2])
{
    const int listener = platform::tcpListen("127.0.0.1", 0, 1);
    pair[0] = platform::tcpSocket();
    platform::tcpConnect(pair[0], "127.0.0.1", platform::tcpBoundPort(listener));
    pair[1] = ::accept(listener, nullptr, nullptr);
    platform::closeQuietly(listener);
    const int on = 1;
    for (int fd : pair)
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Times round trips of messages of the size over the pair, the echo busy for work before each
// answer; both ends are closed afterwards. The echo ends with the pair: a run may take longer than
// a test's watchdog allows when the machine slows down after the iterations were counted.
inline void timePingPong(benchmark::State& state, const int (&pair)[2], size_t size,
                         std::chrono::microseconds work = std::chrono::microseconds(0))
{
    test::ChildProcess child([&] {
        ::close(pair[0]);
        std::vector<char> echoed(size);
        while (moveAll(pair[1], echoed, false)) {
            for (const auto end = std::chrono::steady_clock::now() + work; std::chrono::steady_clock::now() < end;) {
            }
            if (!moveAll(pair[1], echoed, true))
                return 1;
        }
        return 0;
    }, test::ChildProcess::NO_WATCHDOG);
    ::close(pair[1]);
    std::vector<char> bytes(size, 'x');
    for (auto _ : state)
        if (!moveAll(pair[0], bytes, true) || !moveAll(pair[0], bytes, false))
            state.SkipWithError("echo failed");
    ::close(pair[0]);
    child.wait();
}

} // namespace bench
