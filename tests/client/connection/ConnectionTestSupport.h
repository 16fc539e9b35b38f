#pragma once

// What the tests of the client's connections share: the server side's wait for a go from the
// test, and the wait loop run until a condition holds.

#include "client/requests/ConnectResponse.h"
#include "client/requests/GameMasterResponse.h"
#include "foundation/system/SystemProcess.h"

#include <functional>
#include <poll.h>
#include <unistd.h>

namespace test {

// A one-way word from the test to its server process, made before the fork.
class GoSignal {
public:
    GoSignal()
    {
        if (::pipe(m_fds) != 0)
            m_fds[0] = m_fds[1] = -1;
    }
    ~GoSignal()
    {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    GoSignal(const GoSignal&) = delete;
    GoSignal& operator=(const GoSignal&) = delete;

    void give() { [[maybe_unused]] auto written = ::write(m_fds[1], "+", 1); }
    // In the server: true once the test gave the go (false after 5 seconds without).
    bool await()
    {
        pollfd entry{m_fds[0], POLLIN, 0};
        char byte;
        return ::poll(&entry, 1, 5000) == 1 && ::read(m_fds[0], &byte, 1) == 1;
    }

private:
    int m_fds[2];
};

// Runs the wait loop until the condition holds (the test's watchdog ends a hang).
inline void waitUntil(SystemProcess& process, const std::function<bool()>& condition)
{
    while (!condition())
        process.wait();
}

// The release major number of a handshake answer, which the tests use to tell answers apart;
// 0 for no response or another kind.
inline uint32_t releaseOf(const std::unique_ptr<client::GameMasterResponse>& response)
{
    const auto* connect = dynamic_cast<const client::ConnectResponse*>(response.get());
    return connect ? connect->getReleaseMajor() : 0;
}

} // namespace test
