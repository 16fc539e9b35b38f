// A person at the desktop who shares a defence with the reference robot: the built Zel-GUI in a
// single-player game plays Germany, Japan, the United States and the Soviet Union, the robot it
// starts plays the United Kingdom, and the server echoes every request.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/SharedDefence.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ShownBoard.h"

#include "platform/display/BitMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace test {
namespace {

using namespace std::chrono_literals;
using Id = GameMasterRequestId;

const std::string BOARD = "Land Battle", PLAYERS = "Configure Players";
const std::string SAVE = "shared-battle.zel";
// The echoed answers.
const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>", REFUSED = "<boolean>0</boolean>";
// The player dialog's choosers of the United Kingdom and the script of the Allies.
constexpr int BRITISH_CHOOSER = 8, ALLIED_SCRIPT = 10;
// The chooser's list drops below it; its rows are the font's height and their padding.
constexpr int CHOOSER_ROW = 18;
// The board's unit lists: the attacker's two, then the defender's.
constexpr size_t DEFENDERS_ALIVE = 2, DEFENDERS_CHOSEN = 3;
constexpr uint32_t INFANTRY = 1, ARMOUR = 2;

class SharedDefenceOnDesktopTest : public E2eTest {
protected:
    SharedDefenceOnDesktopTest()
    {
        ::alarm(6 * 60);
        // Six armour hit four times with these dice: more than the three defending units.
        ::setenv("ZEL_DICE_SEED", "11", 1);
        m_server = startServer();
        ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        EXPECT_EQ(echo.wait(), 0) << echo.errors();
    }
    ~SharedDefenceOnDesktopTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // The game saved in Germany's combat resolution, its armour moved into the site.
    void saveTheBattleToCome()
    {
        std::filesystem::create_directories(savesFolder());
        std::filesystem::permissions(savesFolder(), std::filesystem::perms::owner_all);
        auto host = client("host", Transport::PORT);
        ASSERT_TRUE(host->ask(Id::OPEN_GAME, textBody(writeSharedDefenceGame(savesFolder()))).accepted());
        ASSERT_TRUE(host->ask(Id::JOIN_GAME, nationList({1, 2, 4, 5, 6})).accepted());
        ASSERT_NO_FATAL_FAILURE(moveOnTheSharedSite(*host));
        ASSERT_TRUE(host->ask(Id::SAVE_GAME, saveBody(savesFolder() + "/" + SAVE)).accepted());
    }

    // The gadget of that id in the window of that title.
    std::optional<DumpBox> gadget(const std::string& title, int id)
    {
        const std::string mark = " id=" + std::to_string(id) + " ";
        return findLineInDump(gui->dump(), title, [&](const std::string& line) {
            return line.find("gadget ") != std::string::npos && line.find(mark) != std::string::npos;
        });
    }
    // Clicks the middle of the box.
    void clickBox(const std::optional<DumpBox>& box)
    {
        ASSERT_TRUE(box) << state();
        gui->click(box->left + box->width / 2, box->top + box->height / 2);
        gui->waitIdle();
    }

    // The saved game opened in a single-player game, the United Kingdom given to the robot.
    void openTheGame()
    {
        gui = std::make_unique<DesktopDriver>(m_logs.path(), ZEL_GUI);
        ASSERT_TRUE(gui->clickGadget("Choose Mode", "Single Player Game")) << state();
        ASSERT_TRUE(gui->waitForText("item \"New\"", 30s)) << state();
        gui->waitIdle();
        ASSERT_TRUE(gui->pickMenuItem("Game", "Open")) << state();
        ASSERT_TRUE(gui->waitForGadget("Select a file", "OK")) << state();
        gui->waitIdle();
        gui->type(savesFolder() + "/" + SAVE);
        ASSERT_TRUE(gui->clickGadget("Select a file", "OK"));
        ASSERT_TRUE(gui->waitForGadget(PLAYERS, "Play")) << state();
        gui->waitIdle();
        const auto chooser = gadget(PLAYERS, BRITISH_CHOOSER);
        ASSERT_NO_FATAL_FAILURE(clickBox(chooser));
        // "Robot", the chooser's second row
        gui->click(chooser->left + chooser->width / 2,
                   chooser->top + chooser->height + 1 + CHOOSER_ROW + CHOOSER_ROW / 2);
        gui->waitIdle();
        const auto script = gadget(PLAYERS, ALLIED_SCRIPT);
        ASSERT_TRUE(script) << state();
        gui->click(script->left + script->width - 13, script->top + script->height / 2);
        ASSERT_TRUE(gui->waitForGadget("Select a file", "OK")) << state();
        gui->type("Scripts/Reference.lua");
        ASSERT_TRUE(gui->clickGadget("Select a file", "OK"));
        gui->waitIdle();
        ASSERT_TRUE(gui->clickGadget(PLAYERS, "Play"));
        ASSERT_TRUE(echoed(Id::JOIN_GAME, ACCEPTED, "<NationList><NationId>4</NationId></NationList>"))
            << "the robot joins the United Kingdom: " << state();
        ASSERT_TRUE(gui->waitForMapThing("territory", [](const MapThing& t) { return t.id == SHARED_SITE; }, 60s))
            << state();
    }

    // The screen, kept in the logs under the name.
    std::unique_ptr<display::BitMap> capture(const std::string& name)
    {
        const std::vector<uint8_t> png = gui->capture();
        const std::string path = m_logs.path() + "/" + name + ".png";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return readPng(path);
    }
    // Whether the box of the screen shows one colour only: nothing is drawn there.
    static bool plain(const std::unique_ptr<display::BitMap>& screen, const DumpBox& box)
    {
        if (!screen)
            return false;
        const uint32_t ground = screen->pixelRow(box.top)[box.left];
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x)
                if (screen->pixelRow(y)[x] != ground)
                    return false;
        return true;
    }

    // Waits until the board shows what the test accepts, and a little longer.
    ShownBoard boardWhen(const std::function<bool(const ShownBoard&)>& accept)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!accept(ShownBoard(gui->dump(), BOARD)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        gui->waitIdle();
        const ShownBoard board(gui->dump(), BOARD);
        EXPECT_TRUE(accept(board)) << state();
        return board;
    }
    // What a press on the board may change.
    static std::string boardKey(const ShownBoard& board)
    {
        std::string key = board.field("Phase:");
        for (size_t list = 0; list < board.listCount(); ++list)
            for (const uint32_t count : board.counts(list))
                key += "/" + std::to_string(list) + ":" + std::to_string(count);
        for (size_t column : {0, 1})
            key += "/" + board.field("Hits:", column) + "/" + board.field("Casualties:", column);
        return key;
    }

    // The attacker's side of the rest of the battle: its casualties chosen and removed, then the
    // end; the board gives way to the map.
    void winTheBattle()
    {
        for (int step = 0; step < 20; ++step) {
            const ShownBoard board(gui->dump(), BOARD);
            if (!board.shown())
                return;
            const std::string phase = board.field("Phase:"), key = boardKey(board);
            if (phase == "Stop")
                ASSERT_NO_FATAL_FAILURE(clickBox(board.button("Stop")));
            else if (phase == "Remove Casualties" && board.field("Casualties:", 0) != board.field("Hits:", 0))
                ASSERT_NO_FATAL_FAILURE(clickBox(board.firstUnit(0)));
            else if (phase == "Remove Casualties")
                ASSERT_NO_FATAL_FAILURE(clickBox(board.button("Remove Casualties")));
            else
                FAIL() << "the battle went on: " << state();
            boardWhen([&](const ShownBoard& now) { return !now.shown() || boardKey(now) != key; });
        }
        FAIL() << "the battle did not end: " << state();
    }

    // Reads the server's echo until the request of that id (with that body) got that answer, or
    // no line came for a while; whether it did.
    bool echoed(const GameMasterRequestId& request, const std::string& answer, const std::string& body = "")
    {
        const std::string id = "<Id>" + std::to_string(request.value()) + "</Id>";
        const auto answered = [&] {
            for (size_t line = 0; line + 1 < m_echo.size(); ++line)
                if (m_echo[line].find("GameMasterRequest</Type>" + id + body) != std::string::npos
                    && m_echo[line + 1].find(answer) != std::string::npos)
                    return true;
            return false;
        };
        while (!answered())
            if (const auto line = m_server->program().nextLine(3s))
                m_echo.push_back(*line);
            else
                return false;
        return true;
    }

    // What the client shows and said, for a failure.
    std::string state()
    {
        return gui->dump() + "\nclient: " + gui->errors() + "\nserver: " + m_server->program().errors();
    }

    std::unique_ptr<DesktopDriver> gui;
    std::vector<std::string> m_echo;
};

} // namespace

// The robot gives the British infantry of the four hits capped at three units; the person sees
// it chosen, cannot take it back, is told to choose more when firing too soon and gives both
// American infantry, whereupon the robot fires; the person wins the battle for Germany.
TEST_F(SharedDefenceOnDesktopTest, ThePersonSeesTheRobotsChoiceAndCoversTheRest)
{
    ASSERT_NO_FATAL_FAILURE(saveTheBattleToCome());
    ASSERT_NO_FATAL_FAILURE(openTheGame());
    ASSERT_TRUE(gui->clickMapThing(gui->mapDump().territory(SHARED_SITE))) << state();
    ASSERT_TRUE(gui->waitForGadget(BOARD, "Fire")) << state();
    gui->waitIdle();
    ASSERT_NO_FATAL_FAILURE(clickBox(ShownBoard(gui->dump(), BOARD).button("Fire", 0)));

    // The robot's choice, as every player's view carries it.
    const ShownBoard chosen = boardWhen([](const ShownBoard& board) { return board.field("Casualties:", 1) == "1"; });
    capture("the-allys-choice");
    EXPECT_EQ(chosen.field("Phase:"), "Defender Fires");
    EXPECT_EQ(chosen.field("Hits:", 1), "4");
    EXPECT_EQ(chosen.counts(DEFENDERS_ALIVE), std::vector<uint32_t>{2}) << "the two American infantry";
    EXPECT_EQ(chosen.counts(DEFENDERS_CHOSEN), std::vector<uint32_t>{1}) << "the British infantry";

    // The ally's stack is not the person's to give back.
    ASSERT_NO_FATAL_FAILURE(clickBox(chosen.picture(DEFENDERS_CHOSEN, 0)));
    std::this_thread::sleep_for(1s);
    gui->waitIdle();
    EXPECT_EQ(boardKey(ShownBoard(gui->dump(), BOARD)), boardKey(chosen)) << state();

    ASSERT_NO_FATAL_FAILURE(clickBox(chosen.button("Fire", 1)));
    ASSERT_TRUE(gui->waitForGadget("Important", "Ok")) << state();
    EXPECT_TRUE(gui->waitForText("text=\"Choose more casualties.\"")) << state();
    capture("choose-more");
    ASSERT_TRUE(gui->clickGadget("Important", "Ok"));
    gui->waitIdle();

    for (const char* casualties : {"2", "3"}) {
        ASSERT_NO_FATAL_FAILURE(clickBox(ShownBoard(gui->dump(), BOARD).firstUnit(1)));
        boardWhen([&](const ShownBoard& board) { return board.field("Casualties:", 1) == casualties; });
    }
    const ShownBoard covered(gui->dump(), BOARD);
    EXPECT_TRUE(covered.counts(DEFENDERS_ALIVE).empty()) << state();
    EXPECT_TRUE(plain(capture("covered"), chosen.picture(DEFENDERS_ALIVE, 0)))
        << "the American row that went is painted over";
    // The side's whole choice matches the hits: the robot fires for the defence.
    boardWhen([](const ShownBoard& board) { return board.field("Phase:") != "Defender Fires"; });
    ASSERT_NO_FATAL_FAILURE(winTheBattle());

    EXPECT_TRUE(echoed(Id::RESURRECT_DEFENDER, REFUSED)) << "the ally's stack stays chosen";
    EXPECT_TRUE(echoed(Id::FIRE_DEFENDER, "<ReasonId>5</ReasonId>" + REFUSED)) << "the fire too soon";
    EXPECT_TRUE(echoed(Id::FIRE_DEFENDER, ACCEPTED)) << "the fire of the whole choice";
    const MapDump map = gui->mapDump();
    EXPECT_TRUE(map.marker(SHARED_SITE, ARMOUR)) << state();
    EXPECT_FALSE(map.marker(SHARED_SITE, INFANTRY)) << "every defender fell: " << state();
}

} // namespace test
