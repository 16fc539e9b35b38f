#pragma once

// The client's core with the standard game parts against the built Zel-Server (RealServer.h):
// the game is made and joined through the core's own requests, the views are the server's, and a
// reference robot plays the other side when the core joins for one side only. The test acts as a
// user: presses by position on the headless display, read back from the window dump.

#include "client/requests/GameRequests.h"
#include "foundation/ids/NationId.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowView.h"
#include "gui/app/GuiInterface.h"
#include "gui/map/GameMap.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/support/BoardCountingParts.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RealServer.h"
#include "tests/support/ShownBoard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
    // it as a single-player client. Without parts, the program's own, counting their boards.
    void connect(std::shared_ptr<GameParts> parts = nullptr,
                 std::shared_ptr<GameDialogs> dialogs = GameDialogs::standard())
    {
        if (!parts)
            parts = boardParts;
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
    // Clicks the gadget showing the text in the frontmost window that shows it: a dialog's own
    // End Action, not the game window's behind it.
    void press(const std::string& text)
    {
        const auto box = findInDump(dump(), "", text, DumpWindow::FRONTMOST);
        ASSERT_TRUE(box) << text << " is not shown: " << dump();
        click(*box);
    }

    // Which side of a battle the client plays: against a robot one, else both.
    enum class BattleSide { ATTACKER, DEFENDER, BOTH };

    // Clicks the box and waits until the screen shows the answer.
    void pressAndWait(const std::optional<DumpBox>& box)
    {
        ASSERT_TRUE(box) << dump();
        const std::string before = dump();
        click(*box);
        ASSERT_TRUE(until([&] { return dump() != before; })) << "nothing changed: " << before;
        settleScreen();
    }
    // Waits until the screen changes from what it was, then until it stays as it is.
    void awaitChange(const std::string& before, std::chrono::seconds patience)
    {
        ASSERT_TRUE(until([&] { return dump() != before; }, patience)) << "nothing changed: " << before;
        settleScreen();
    }
    // Views that come together may come over several passes: the screen must stay as it is for a
    // few passes (a press on a board works only after the Refresh).
    void settleScreen()
    {
        for (int quiet = 0; quiet < 5;) {
            const std::string now = dump();
            settle();
            core.process.wait();
            quiet = dump() == now ? quiet + 1 : 0;
        }
    }
    // One casualty more for the column whose casualties do not match its hits yet: a press on
    // the first row of its upper list. False when its casualties match its hits or no row is left.
    bool chooseCasualty(const ShownBoard& board, size_t column)
    {
        const auto unit = board.firstUnit(column);
        if (!unit || board.field("Casualties:", column) == board.field("Hits:", column))
            return false;
        pressAndWait(unit);
        return true;
    }
    // Fights the battle of the board to its end, as each phase comes, for the side the client
    // plays: the firing side's Fire, casualties by rows until "Casualties:" equals "Hits:" and
    // then Remove Casualties, the end of the submarines' withdrawals, and Stop. In a phase of the
    // other side it waits for the screen to change; the attacker's Stop may close the board
    // before the defender saw its phase. What showed at the stop is kept, when it showed.
    void fightOnBoard(const std::string& title, BattleSide side = BattleSide::BOTH)
    {
        const bool attacker = side != BattleSide::DEFENDER;
        const bool defender = side != BattleSide::ATTACKER;
        stopped.clear();
        // the phases of this round in which the client fired
        std::set<std::string> fired;
        std::string round;
        const size_t made = boardParts->boardsMade();
        for (int step = 0; step < 300; ++step) {
            const std::string now = dump();
            const ShownBoard board(now, title);
            // The attacker may end the battle as soon as it stops, and the views of its next
            // battle may come with the end: a board made since is that battle's.
            if ((!board.shown() || boardParts->boardsMade() != made) && !attacker && step > 0)
                return;
            ASSERT_TRUE(board.shown()) << now;
            const std::string phase = board.field("Phase:");
            if (board.field("Round:") != round) {
                round = board.field("Round:");
                fired.clear();
            }
            const auto act = [&](bool mine, const char* button, size_t n = 0) {
                if (mine)
                    pressAndWait(board.button(button, n));
                else
                    awaitChange(now, std::chrono::seconds(60));
            };
            if (phase == "Stop") {
                stopped = now;
                act(attacker, "Stop");
                if (attacker)
                    return;
                continue;
            }
            if (phase == "Attacker Fires" || phase == "Att. Subs. Fire") {
                act(attacker, "Fire", 0);
                if (attacker)
                    fired.insert(phase);
            } else if (phase == "Defender Fires" || phase == "Antiaircraft Fire") {
                if (!defender || !chooseCasualty(board, 1)) {
                    act(defender, "Fire", 1);
                    if (defender)
                        fired.insert(phase);
                }
            } else if (phase == "Remove Casualties") {
                // at sea the defender removes what the attacking submarines sank at the start of a
                // round, before the attacker's fire (and so before its own); the attacker the rest
                const bool sea = title == "Sea Battle";
                const bool mine = side == BattleSide::BOTH
                    || (side == BattleSide::ATTACKER ? !sea || fired.count("Attacker Fires") != 0
                                                     : sea && fired.count("Defender Fires") == 0);
                if (!(attacker && chooseCasualty(board, 0)) && !(defender && chooseCasualty(board, 1)))
                    act(mine, "Remove Casualties");
            } else if (phase == "Att. Subs. Withdraw")
                act(attacker, "Remove Withdrawals");
            else if (phase == "Def. Subs. Withdraw")
                act(defender, "Remove Withdrawals");
            else
                FAIL() << "a phase the test does not play: " << phase;
            if (::testing::Test::HasFatalFailure())
                return;
        }
        FAIL() << "the battle did not end: " << dump();
    }

    Watchdog watchdog;
    std::shared_ptr<BoardCountingParts> boardParts = std::make_shared<BoardCountingParts>();
    RealServer server;
    std::unique_ptr<ProgramRun> robot;
    GuiCore core;
    std::string banner;
    // The screen as it was when the last battle fought on the board stopped.
    std::string stopped;
};

} // namespace test
