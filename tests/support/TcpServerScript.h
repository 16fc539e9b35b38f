#pragma once

// A scripted server on TCP in a second process, as ServerScript is on the port: it listens on the
// loopback address and a free port (which ZEL_TCP_PORT names while it lives), takes one
// connection and runs the script on it; the script's exit code tells which of its checks failed
// (0: all held). The child ends with the test.

#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/client/connection/TcpPeer.h"
#include "tests/support/ChildProcess.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>

namespace test {

class TcpServerScript {
public:
    // With a script: it runs on the first connection. Without one, the port listens and nobody
    // accepts (the connection waits in the backlog).
    explicit TcpServerScript(const std::function<int(TcpPeer&)>& script = {})
        : m_listener(platform::tcpListen("127.0.0.1", 0, 4))
    {
        ::setenv("ZEL_TCP_PORT", std::to_string(port()).c_str(), 1);
        if (script && m_listener >= 0)
            m_child = std::make_unique<ChildProcess>([this, script]() -> int {
                const int fd = ::accept(m_listener, nullptr, nullptr);
                if (fd < 0)
                    return 90;
                TcpPeer peer(fd);
                return script(peer);
            });
    }
    ~TcpServerScript()
    {
        m_child.reset();
        ::unsetenv("ZEL_TCP_PORT");
        platform::closeQuietly(m_listener);
    }
    TcpServerScript(const TcpServerScript&) = delete;
    TcpServerScript& operator=(const TcpServerScript&) = delete;

    uint16_t port() const { return platform::tcpBoundPort(m_listener); }
    // Waits for the script's end: its exit code.
    int result() { return m_child ? m_child->wait() : 91; }

private:
    int m_listener;
    std::unique_ptr<ChildProcess> m_child;
};

// A port on the loopback address where nothing listens, named by ZEL_TCP_PORT while it lives.
class ClosedTcpPort {
public:
    ClosedTcpPort()
    {
        const int fd = platform::tcpListen("127.0.0.1", 0, 1);
        ::setenv("ZEL_TCP_PORT", std::to_string(platform::tcpBoundPort(fd)).c_str(), 1);
        platform::closeQuietly(fd);
    }
    ~ClosedTcpPort() { ::unsetenv("ZEL_TCP_PORT"); }
    ClosedTcpPort(const ClosedTcpPort&) = delete;
    ClosedTcpPort& operator=(const ClosedTcpPort&) = delete;
};

} // namespace test
