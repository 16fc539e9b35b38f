#pragma once

// The built robot program run in a second process against a scripted server, with its standard
// output and error kept in files of a private directory. The robot ends with the test: it is
// killed by pid when the test leaves first, and by the system when the test process dies.

#include "tests/Watchdog.h"
#include "tests/support/PortServer.h"
#include "tests/support/PrivatePortDirectory.h"
#include "tests/support/ServerScript.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

inline const std::string XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
inline const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>";
inline const std::string REFUSED = "<ReasonId>1</ReasonId><boolean>0</boolean>";
inline const std::string CONNECTED
    = ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>N/A</string>";

inline std::string viewDocument(const std::string& id, const std::string& body = "")
{
    return XML_DECLARATION + "<Zel><Type>ViewRequest</Type><Id>" + id + "</Id>" + body + "</Zel>";
}

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One step of the scripted server; false when the robot did not do what it expects.
using ServerStep = std::function<bool(PortServer&, const std::string& requestLog)>;

// The robot's next message is a request: its body goes to the log, one line each; the server
// takes it and sends the response of that number with what follows the response's "Id".
inline ServerStep answer(const std::string& id, const std::string& afterId = ACCEPTED)
{
    return [id, afterId](PortServer& server, const std::string& log) {
        platform::PortPacket message;
        if (!server.next(message) || message.command != platform::PORT_DATA_FOR_SERVER)
            return false;
        std::string document = server.document();
        const std::string head = XML_DECLARATION + "<Zel><Type>GameMasterRequest</Type>";
        if (document.rfind(head, 0) == 0)
            document = document.substr(head.size(), document.size() - head.size() - std::string("</Zel>").size());
        std::ofstream(log, std::ios::app) << document << "\n";
        return server.reply(message, 1)
            && server.sendData(XML_DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + id + "</Id>" + afterId
                               + "</Zel>")
            == 1;
    };
}
inline ServerStep sendView(const std::string& document)
{
    return [document](PortServer& server, const std::string&) { return server.sendData(document) == 1; };
}
// The robot leaves the port.
inline ServerStep portDisconnect()
{
    return [](PortServer& server, const std::string&) {
        platform::PortPacket message;
        return server.next(message) && message.command == platform::PORT_DISCONNECT && server.reply(message, 1);
    };
}
inline ServerStep clientGone()
{
    return [](PortServer& server, const std::string&) { return server.clientGone(); };
}

// A server that accepts the robot's connection and runs the steps: exit code 0 when all held,
// else the number of the first that failed.
class ScriptedServer {
public:
    ScriptedServer(const std::string& requestLog, std::vector<ServerStep> steps)
        : m_script("Zel-Server", [requestLog, steps](PortServer& server) {
            if (!server.acceptClient())
                return 100;
            for (size_t i = 0; i < steps.size(); ++i)
                if (!steps[i](server, requestLog))
                    return static_cast<int>(i + 1);
            return 0;
        })
    {
    }
    bool claimed() const { return m_script.claimed(); }
    int result() { return m_script.result(); }

private:
    ServerScript m_script;
};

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
