// A single-player game set up from the menus and played for one whole round by clicks against
// the built server, the built robot program playing the axis: the allies' turns phase by phase,
// the robot's turns with the human defending in its battles, up to the start of round 2.

#include "gui/app/GuiInterface.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GameWindowMenuStrip.h"
#include "gui/map/GameMap.h"
#include "gui/toolkit/MenuStrip.h"
#include "tests/gui/app/MenuGameSession.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/MapDumpSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::array<std::string, 5> NATIONS{"U.S.S.R.", "Germany", "U.K.", "Japan", "U.S.A."};
const std::array<std::string, 7> PHASES{"R&D", "Purchase Units", "Combat Movement", "Combat", "Non-Combat Move.",
                                        "Place Units", "Collect Income"};
const std::array<std::string, 3> BOARDS{"Land Battle", "Sea Battle", "Strategic Bombing Raid"};
// The Soviet attack of the opening: the armour of Karelia into Eastern Europe.
constexpr uint32_t KARELIA = 67;
constexpr uint32_t ARMOUR = 2;
const std::string TARGET = "Eastern Europe";

class FirstRoundTest : public test::MenuGameSession {
protected:
    FirstRoundTest()
        : MenuGameSession(540)
    {
    }
    // The first of the texts that the screen shows; empty for none.
    template <size_t N>
    std::string firstShown(const std::array<std::string, N>& texts) const
    {
        for (const std::string& text : texts)
            if (shows(text))
                return text;
        return {};
    }
    // The title of the battle board shown; empty for none.
    std::string board() const
    {
        const std::string now = test::GuiDriver::dump();
        for (const std::string& title : BOARDS)
            if (test::hasWindow(now, title))
                return title;
        return {};
    }
    // Clicks the pixel of the map's thing that the test finds, once the map shows it.
    template <class Find>
    void clickOnMap(Find find)
    {
        std::optional<test::MapThing> thing;
        ASSERT_TRUE(until([&] {
            thing = find(test::readMapDump(gameMap()->dump()));
            return thing && thing->at;
        })) << gameMap()->dump();
        test::input::click(thing->at->x, thing->at->y);
        settle();
    }
    // The armour's move by clicks: its marker, the target territory and "End" of the move tool.
    void moveArmour()
    {
        ASSERT_NO_FATAL_FAILURE(clickOnMap([](const test::MapDump& map) { return map.marker(KARELIA, ARMOUR); }));
        ASSERT_NO_FATAL_FAILURE(clickOnMap([](const test::MapDump& map) { return map.territory(TARGET); }));
        ASSERT_TRUE(until([&] { return shows("End"); })) << "the move tool: " << dump();
        press("End");
        ASSERT_TRUE(until([&] { return !shows("End"); })) << dump();
    }
    static bool isAllied(const std::string& nation) { return nation == "U.S.S.R." || nation == "U.K." || nation == "U.S.A."; }

    // The nations in the order their turns showed.
    std::vector<std::string> turns;
    // The battles fought, each after the nation whose turn it was.
    std::vector<std::string> battles;
    // The screen during Germany's turn.
    std::string germany;
};

} // namespace

// The human ends each phase of the allies' turns by "End Action", but for one attack of the
// Soviet Union: the armour of Karelia moved by clicks on the map and the battle begun by a click on
// its site. Every battle is fought on the board; in the robot's turns the human only defends. The
// round ends with the Soviet Union's research of round 2; the robot's lines are in the chat list,
// and no view of the round failed the client: it stays connected with the view open and showed no
// notice. "Close" from the game menu then brings the banner back.
TEST_F(FirstRoundTest, TheFirstRoundIsPlayedByClicksAgainstTheRobotToTheStartOfRoundTwo)
{
    ASSERT_NO_FATAL_FAILURE(setUpFromMenus());
    const auto roundTwo = [&] { return turns.size() == NATIONS.size() + 1; };
    bool moved = false;
    while (!roundTwo()) {
        std::string battle;
        std::string phase;
        ASSERT_TRUE(until(
            [&] {
                const std::string nation = firstShown(NATIONS);
                if (!nation.empty() && (turns.empty() || turns.back() != nation))
                    turns.push_back(nation);
                phase = firstShown(PHASES);
                if (germany.empty() && nation == "Germany" && !phase.empty())
                    germany = dump();
                battle = board();
                return roundTwo() || !battle.empty() || (isAllied(nation) && !phase.empty() && shows("End Action"));
            },
            180s))
            << state();
        if (roundTwo())
            break;
        if (!battle.empty()) {
            battles.push_back(turns.back() + " " + battle);
            const auto side = isAllied(turns.back()) ? BattleSide::ATTACKER : BattleSide::DEFENDER;
            ASSERT_NO_FATAL_FAILURE(fightOnBoard(battle, side)) << battle;
            continue;
        }
        const std::string before = turns.back() + " " + phase;
        if (before == "U.S.S.R. Combat Movement" && turns.size() == 1 && !moved) {
            ASSERT_NO_FATAL_FAILURE(moveArmour());
            moved = true;
            continue;
        }
        if (before == "U.S.S.R. Combat" && turns.size() == 1 && battles.empty()) {
            // the battle begins by a click on its site
            ASSERT_NO_FATAL_FAILURE(clickOnMap([](const test::MapDump& map) { return map.territory(TARGET); }));
            ASSERT_TRUE(until([&] { return !board().empty(); })) << state();
            continue;
        }
        press("End Action");
        ASSERT_TRUE(until([&] { return firstShown(NATIONS) + " " + firstShown(PHASES) != before || !board().empty(); }))
            << before << " did not end: " << state();
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"U.S.S.R.", "Germany", "U.K.", "Japan", "U.S.A.", "U.S.S.R."}));
    EXPECT_TRUE(shows("R&D")) << dump();
    // the human's attack and the robot's of the opening, with the fixed dice
    EXPECT_EQ(battles, (std::vector<std::string>{"U.S.S.R. Land Battle", "Germany Sea Battle", "Germany Sea Battle",
                                                 "Germany Land Battle", "Germany Land Battle", "Japan Sea Battle",
                                                 "Japan Land Battle"}));
    EXPECT_FALSE(robotLines().empty()) << dump();
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_TRUE(window().isViewOpen());
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important")) << "no notice";
    // Germany's turn beside the map: the bar with its name and phase
    EXPECT_NE(germany.find("gadget private:gadgetclass"), std::string::npos) << germany;
    EXPECT_NE(germany.find("text=\"Germany\""), std::string::npos) << germany;

    // "Close" from the game menu, its question answered; the research window of round 2 opens
    // active, so the game window is taken first by a click beside the bar's buttons, as a user
    // does
    ASSERT_TRUE(until([&] { return test::hasWindow(dump(), "R&D"); })) << state();
    settleScreen();
    test::input::click(735, 450);
    ASSERT_TRUE(until([&] { return dump().rfind("window \"\" 0,19 800x581 active", 0) == 0; })) << state();
    driver.answer("Question", "Are you sure?", "Yes");
    ASSERT_TRUE(test::input::pickMenuItem(*core.gui->getGameScreen()->getScreen(),
                                          core.gui->getMenuStrip()->getMenu().getMenu(), "Close"));
    ASSERT_TRUE(until([&] { return !window().isViewOpen(); })) << state();
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(dump(), banner);
}
