#pragma once

// The built robot program run in a second process, with its standard output and error kept in
// files of a private directory. The robot ends with the test: it is killed by pid when the test
// leaves first, and by the system when the test process dies.

#include "tests/robot/ScriptedServer.h"

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

// The robot program run to its end.
class RobotRun {
public:
    RobotRun(const std::string& directory, const std::vector<std::string>& arguments)
        : m_out(directory + "/stdout")
        , m_err(directory + "/stderr")
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
                ::_exit(97);
            std::vector<char*> argv;
            static char name[] = "Zel-Lua";
            argv.push_back(name);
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
    std::string out() const { return readFile(m_out); }
    std::string err() const { return readFile(m_err); }

private:
    std::string m_out;
    std::string m_err;
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_exitCode = -1;
};

} // namespace test
