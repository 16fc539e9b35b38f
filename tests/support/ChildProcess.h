#pragma once

// A second process for transport tests: runs a function in a forked child and ends it when the
// test is done. The child carries a watchdog of its own (an alarm is not inherited).

#include "tests/Watchdog.h"

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

class ChildProcess {
public:
    // A child without a watchdog: one that ends when its peer closes, serving a benchmark whose
    // run lasts as long as its iterations take.
    static constexpr unsigned NO_WATCHDOG = 0;

    // Forks; the child runs body and exits with its result, 99 when it throws (a watchdog ends it
    // when it hangs for watchdogSeconds).
    explicit ChildProcess(const std::function<int()>& body, unsigned watchdogSeconds = 10)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            Watchdog watchdog(watchdogSeconds);
            int code = 99; // an exception: never let it reach the test framework of the copy
            try {
                code = body();
            } catch (...) {
            }
            ::_exit(code);
        }
    }
    ~ChildProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool started() const { return m_pid > 0; }

    // Waits for the child's end: its exit code, or 128 + the signal that ended it. usage, when
    // given, receives the resources the child used (untouched when poll has reaped it already).
    int wait(rusage* usage = nullptr)
    {
        if (m_reaped)
            return m_code;
        int status = 0;
        ::wait4(m_pid, &status, 0, usage);
        return reaped(status);
    }

    // The child's exit code as wait gives it once it has ended, without waiting; -1 while it runs.
    int poll()
    {
        int status = 0;
        if (m_reaped || ::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return m_reaped ? m_code : -1;
        return reaped(status);
    }

private:
    int reaped(int status)
    {
        m_reaped = true;
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_code;
    }

    int m_code = -1;
    pid_t m_pid = -1;
    bool m_reaped = false;
};

// Runs a built program with the arguments to its end: its exit code, 98 when it cannot start.
// The alarm outlives exec, so the program gets a longer one than a test's wait: a busy machine
// must not end a whole program's run as a hang.
inline int runProgram(const char* path, std::vector<std::string> arguments)
{
    ChildProcess child([&] {
        ::alarm(60);
        std::vector<char*> argv = {const_cast<char*>(path)};
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(path, argv.data());
        return 98;
    });
    return child.wait();
}

} // namespace test
