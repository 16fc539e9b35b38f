#pragma once

// The built robot program run in a second process, with its standard output and error kept in
// files of a private directory. The robot ends with the test: it is killed by pid when the test
// leaves first, and by the system when the test process dies.

#include "tests/robot/ScriptedServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

// The robot program run to its end.
class RobotRun {
public:
    // The argument vector starts with the program's name. On a console, standard output is a
    // terminal of its own (which ends each line with a carriage return and a line feed).
    RobotRun(const std::string& directory, const std::vector<std::string>& arguments, bool console = false)
        : m_out(directory + "/stdout")
        , m_err(directory + "/stderr")
    {
        const int terminal = console ? ::posix_openpt(O_RDWR | O_NOCTTY) : -1;
        if (console && (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)) {
            if (terminal >= 0)
                ::close(terminal);
            return;
        }
        if (console)
            m_out = ::ptsname(terminal);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (terminal >= 0)
                ::close(terminal);
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
            const int err = ::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
                ::_exit(97);
            std::vector<char*> argv;
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(ZEL_LUA, argv.data());
            ::_exit(98);
        }
        int status = 0;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid) {
            m_reaped = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (console) {
            m_console = drain(terminal);
            ::close(terminal);
        }
    }
    ~RobotRun()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    RobotRun(const RobotRun&) = delete;
    RobotRun& operator=(const RobotRun&) = delete;

    int exitCode() const { return m_exitCode; }
    std::string out() const { return m_console ? *m_console : readFile(m_out); }
    std::string err() const { return readFile(m_err); }

private:
    // What the program left on its terminal.
    static std::string drain(int terminal)
    {
        ::fcntl(terminal, F_SETFL, O_NONBLOCK);
        std::string text;
        char buffer[256];
        for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        return text;
    }

    std::string m_out;
    std::optional<std::string> m_console;
    std::string m_err;
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_exitCode = -1;
};

} // namespace test
