#pragma once

// The client's core with the standard game parts against the built Zel-Server (RealServer.h):
// the game is made and joined through the core's own requests, the views are the server's, and a
// reference robot plays the other side when the core joins for one side only. The test acts as a
// user: presses by position on the headless display, read back from the window dump.

#include "client/requests/GameRequests.h"
#include "foundation/ids/NationId.h"
#include "gui/app/GameScreen.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowView.h"
#include "gui/app/GuiInterface.h"
#include "gui/map/GameMap.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RealServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

class RealServerGame : public ::testing::Test {
protected:
    // The nations of the two sides: the Soviet Union moves first.
    inline static const std::vector<NationId> ALLIES{NationId::UNITED_KINGDOM, NationId::UNITED_STATES,
                                                     NationId::SOVIET_UNION};
    inline static const std::vector<NationId> ALL{NationId::GERMANY, NationId::JAPAN, NationId::UNITED_KINGDOM,
                                                  NationId::UNITED_STATES, NationId::SOVIET_UNION};

    explicit RealServerGame(int watchdogSeconds = 60, const std::string& diceSeed = "2026")
        : watchdog(watchdogSeconds)
        , server(diceSeed)
    {
    }
    ~RealServerGame() override
    {
        // the client leaves first, then the programs are stopped by their pids
        core.gui.reset();
        robot.reset();
        server.stop();
    }

    // A new game joined for the nations, connected first unless the test has; a reference robot
    // joins the other side, when there is one.
    void joinNewGame(const std::vector<NationId>& nations)
    {
        if (!core.gui)
            connect();
        ASSERT_TRUE(core.gui && core.gui->isConnected());
        ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::NewGameRequest>()));
        ASSERT_TRUE(window().joinGame(nations));
        if (nations.size() == ALL.size())
            return;
        robot = std::make_unique<ProgramRun>(RealServer::program("Zel-Lua"),
                                             std::vector<std::string>{RealServer::program("Scripts/Reference.lua")},
                                             server.logFolder() + "/robot.txt");
    }
    // The server started with its echo on; the core, with these parts and dialogs, connected to
    // it as a single-player client.
    void connect(std::shared_ptr<GameParts> parts = GameParts::standard(),
                 std::shared_ptr<GameDialogs> dialogs = GameDialogs::standard())
    {
        ASSERT_TRUE(server.start());
        GuiInterface& gui = core.start({RealServer::program("Zel-Server"), RealServer::program("Zel-Lua"), "Zel-Server"},
                                       std::move(parts), std::move(dialogs));
        gui.setUpMode(GuiInterface::SINGLE_PLAYER);
        ASSERT_TRUE(gui.isConnected());
        settle();
        banner = dump();
    }
    // Ends each phase until the condition holds.
    bool endActionsUntil(const std::function<bool()>& condition)
    {
        return until([&] {
            if (condition())
                return true;
            core.gui->requestAccepted(std::make_unique<client::EndActionRequest>());
            return false;
        });
    }

    // What the client, the robot and the server show, for a failure.
    std::string state() const
    {
        return "view open: " + std::to_string(window().isViewOpen()) + "\nrobot: " + (robot ? robot->errors() : "")
            + "\nserver: " + server.errors() + "\n" + dump();
    }
    GameWindow& window() const { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()); }
    GameMap* gameMap() const { return window().getGameMap(); }
    void settle()
    {
        for (int pass = 0; pass < 50; ++pass)
            ui::serviceDisplay();
    }
    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    bool shows(const std::string& text) const { return dump().find(" text=\"" + text + "\"") != std::string::npos; }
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
    // Clicks the middle of the box, lets the display deliver it and the game window take it.
    void click(const DumpBox& box)
    {
        input::click(box.left + box.width / 2, box.top + box.height / 2);
        settle();
        window().handleInput();
    }
    // Clicks the first gadget showing the text, in any window.
    void press(const std::string& text)
    {
        const auto box = findInDump(dump(), "", text);
        ASSERT_TRUE(box) << text << " is not shown: " << dump();
        click(*box);
    }

    Watchdog watchdog;
    RealServer server;
    std::unique_ptr<ProgramRun> robot;
    GuiCore core;
    std::string banner;
};

} // namespace test
