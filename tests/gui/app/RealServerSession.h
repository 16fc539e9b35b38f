#pragma once

// The client's core against the built Zel-Server, started by the test in the core's port
// directory and echoing every request it gets on its output; a driver acts as the user from
// inside the client's wait. Every program is stopped by its pid when the test ends.

#include "client/requests/GameRequests.h"
#include "foundation/ids/NationId.h"
#include "gui/app/GameScreen.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GuiInterface.h"
#include "platform/Dos.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace test {

inline std::string builtProgram(const std::string& name) { return platform::programDirectory() + "/" + name; }

class RealServerSession : public ::testing::Test {
protected:
    // The watchdog ends the test program after that many seconds.
    explicit RealServerSession(unsigned patience = 120)
        : watchdog(patience)
    {
        ::setenv("ZEL_DICE_SEED", "2026", 1);
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    }
    ~RealServerSession() override
    {
        // the client leaves first, then the programs are stopped by their pids
        core.gui.reset();
        robot.reset();
        server.reset();
        ::unsetenv("ZEL_DICE_SEED");
        ::unsetenv("ZEL_TCP_PORT");
        ::unsetenv("XDG_DATA_HOME");
    }

    // The echoing server, then the core connected to it as a single-player client.
    void connect(std::shared_ptr<GameParts> parts = GameParts::standard(),
                 std::shared_ptr<GameDialogs> dialogs = GameDialogs::standard())
    {
        server = std::make_unique<ProgramRun>(builtProgram("Zel-Server"), std::vector<std::string>{},
                                              logs.path() + "/server.txt");
        ASSERT_NE(server->firstErrorLine().value_or("").find("TCP port"), std::string::npos) << server->errors();
        ProgramRun echo(builtProgram("zel-rexx"), {"DIZOVEROR", "STARTLOG SERVER"}, logs.path() + "/rexx.txt");
        ASSERT_EQ(echo.wait(), 0) << echo.errors();
        GuiInterface& gui = core.start({builtProgram("Zel-Server"), builtProgram("Zel-Lua"), "Zel-Server"},
                                       std::move(parts), std::move(dialogs));
        gui.setUpMode(GuiInterface::SINGLE_PLAYER);
        ASSERT_TRUE(gui.isConnected());
    }
    // A new game joined for the nations, through the core's own requests.
    void joinNewGame(const std::vector<NationId>& nations)
    {
        ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::NewGameRequest>()));
        ASSERT_TRUE(window().joinGame(nations));
    }

    GameWindow& window() const { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()); }
    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    bool shows(const std::string& text) const { return dump().find(" text=\"" + text + "\"") != std::string::npos; }
    // What the client and the programs show, for a failure.
    std::string state() const
    {
        return "view open: " + std::to_string(window().isViewOpen()) + "\nrobot: " + (robot ? robot->errors() : "")
            + "\nserver: " + server->errors() + "\n" + GuiDriver::dump();
    }
    void settle()
    {
        for (int pass = 0; pass < 50; ++pass)
            ui::serviceDisplay();
    }
    // Serves the client's wait until the condition holds; false when the client ended first or
    // the time went by.
    bool until(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(30))
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!core.process.isDone() && std::chrono::steady_clock::now() < end) {
            settle();
            if (condition())
                return true;
            core.process.wait();
        }
        return false;
    }
    // The requests the server echoed since the last call, as "number body".
    std::vector<std::string> echoedRequests()
    {
        static const std::regex REQUEST("<Zel><Type>GameMasterRequest</Type><Id>([0-9]+)</Id>(.*)</Zel>");
        std::vector<std::string> requests;
        while (auto line = server->nextLine(std::chrono::milliseconds(500))) {
            std::smatch match;
            if (std::regex_search(*line, match, REQUEST))
                requests.push_back(match[2].length() == 0 ? match[1].str() : match[1].str() + " " + match[2].str());
        }
        return requests;
    }

    Watchdog watchdog;
    TemporaryDirectory data;
    TemporaryDirectory logs;
    std::unique_ptr<ProgramRun> server;
    std::unique_ptr<ProgramRun> robot;
    GuiCore core;
    GuiDriver driver{core.process};
};

} // namespace test
