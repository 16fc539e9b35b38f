#pragma once

// The built Zel-Server for a test: its dice fixed, its TCP port free, a data folder of its own,
// in the port directory the test's process names (start it after the client's core is made). Its
// request echo is turned on, so the requests it took are read back from its output as
// "number body". The server is stopped by its pid when the object goes.

#include "platform/Dos.h"
#include "tests/ScopedVariable.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace test {

class RealServer {
public:
    explicit RealServer(const std::string& diceSeed)
        : m_dice("ZEL_DICE_SEED", diceSeed)
    {
    }
    RealServer(const RealServer&) = delete;
    RealServer& operator=(const RealServer&) = delete;

    // A built program beside the test.
    static std::string program(const std::string& name) { return platform::programDirectory() + "/" + name; }

    // A request the server echoed, as "number body"; empty for any other line.
    static std::string echoedRequest(const std::string& line)
    {
        static const std::regex REQUEST("<Zel><Type>GameMasterRequest</Type><Id>([0-9]+)</Id>(.*)</Zel>");
        std::smatch match;
        if (!std::regex_search(line, match, REQUEST))
            return {};
        return match[2].length() == 0 ? match[1].str() : match[1].str() + " " + match[2].str();
    }

    // Starts the server and turns its request echo on.
    ::testing::AssertionResult start()
    {
        m_server = std::make_unique<ProgramRun>(program("Zel-Server"), std::vector<std::string>{},
                                                m_logs.path() + "/server.txt");
        if (m_server->firstErrorLine().value_or("").find("TCP port") == std::string::npos)
            return ::testing::AssertionFailure() << "the server did not start: " << m_server->errors();
        ProgramRun echo(program("zel-rexx"), {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        if (echo.wait() != 0)
            return ::testing::AssertionFailure() << "no echo: " << echo.errors();
        return ::testing::AssertionSuccess();
    }
    bool started() const noexcept { return m_server != nullptr; }

    // The requests the server echoed since the last call, in order.
    std::vector<std::string> echoedRequests()
    {
        std::vector<std::string> requests;
        while (auto line = m_server->nextLine(std::chrono::milliseconds(300)))
            if (std::string request = echoedRequest(*line); !request.empty())
                requests.push_back(std::move(request));
        return requests;
    }
    std::string errors() const { return m_server ? m_server->errors() : std::string(); }
    const std::string& logFolder() const { return m_logs.path(); }
    // Stops the server now.
    void stop() { m_server.reset(); }

private:
    TemporaryDirectory m_data;
    TemporaryDirectory m_logs;
    ScopedVariable m_dice;
    ScopedVariable m_port{"ZEL_TCP_PORT", "0"};
    ScopedVariable m_dataHome{"XDG_DATA_HOME", m_data.path()};
    std::unique_ptr<ProgramRun> m_server;
};

} // namespace test
