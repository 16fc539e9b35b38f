#pragma once

// A scripted server in a second process: the script runs against a claimed public port and its
// exit code tells which of its checks failed (0: all held). The child ends with the test.

#include "tests/support/ChildProcess.h"
#include "tests/support/PortServer.h"

#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace test {

class ServerScript {
public:
    // Longer than a client's bounded wait (a GUI driver waits up to 20 s for a step), so that a
    // client waiting in vain fails by what it waited for and the script still tells its checks.
    static constexpr unsigned WATCHDOG_SECONDS = 40;

    // Starts the script and returns once its port is claimed (or the child failed: see result).
    ServerScript(const std::string& portName, const std::function<int(PortServer&)>& script)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_child = std::make_unique<ChildProcess>([&]() -> int {
            ::close(ready[0]);
            PortServer server(portName);
            if (!server.claimed() || ::write(ready[1], "+", 1) != 1)
                return 90;
            ::close(ready[1]);
            return script(server);
        }, WATCHDOG_SECONDS);
        ::close(ready[1]);
        char byte;
        m_claimed = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }

    bool claimed() const { return m_claimed; }
    // Waits for the script's end: its exit code.
    int result() { return m_child ? m_child->wait() : 91; }

private:
    std::unique_ptr<ChildProcess> m_child;
    bool m_claimed = false;
};

} // namespace test
