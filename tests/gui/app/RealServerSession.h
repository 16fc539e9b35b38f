#pragma once

// The client's core against the built Zel-Server (RealServer.h), connected as a single-player
// client with the parts and dialogs the test gives; a driver acts as the user from inside the
// client's wait. Every program is stopped by its pid when the test ends.

#include "client/requests/GameRequests.h"
#include "foundation/ids/NationId.h"
#include "gui/app/GameScreen.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GuiInterface.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/RealServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

class RealServerSession : public ::testing::Test {
protected:
    // The watchdog ends the test program after that many seconds.
    explicit RealServerSession(unsigned patience = 120)
        : watchdog(patience)
    {
    }
    ~RealServerSession() override
    {
        // the client leaves first, then the programs are stopped by their pids
        core.gui.reset();
        server.stop();
    }

    // The echoing server, then the core connected to it as a single-player client.
    void connect(std::shared_ptr<GameParts> parts = GameParts::standard(),
                 std::shared_ptr<GameDialogs> dialogs = GameDialogs::standard())
    {
        ASSERT_TRUE(server.start());
        GuiInterface& gui = core.start({RealServer::program("Zel-Server"), RealServer::program("Zel-Lua"), "Zel-Server"},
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
        return "view open: " + std::to_string(window().isViewOpen()) + "\nserver: " + server.errors() + "\n"
            + GuiDriver::dump();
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
    std::vector<std::string> echoedRequests() { return server.echoedRequests(); }

    Watchdog watchdog;
    RealServer server{"2026"};
    GuiCore core;
    GuiDriver driver{core.process};
};

} // namespace test
