// Battles of the opening fought through the boards against the built Zel-Server: the client
// plays every nation, so both sides of each battle are pressed on the one board.

#include "client/requests/BeginMoveResponse.h"
#include "client/requests/GameRequests.h"
#include "client/requests/MoveRequests.h"
#include "foundation/ids/UnitType.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/toolkit/Location.h"
#include "tests/support/RealServerGame.h"
#include "tests/ScopedVariable.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ShownBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

class RealServerBattleTest : public test::RealServerGame {
protected:
    explicit RealServerBattleTest(const std::string& diceSeed = "2026")
        : RealServerGame(240, diceSeed)
    {
    }

    // The stack of that type in the territory, as the map shows it; 0 for none.
    uint32_t stackAt(uint32_t territory, const UnitType& type) const
    {
        for (const auto& marker : gameMap()->getMobilizedMarkers())
            if (marker->getUnitType() == type && marker->getGameSpace()
                && marker->getGameSpace()->getTerritoryId() == TerritoryId(territory))
                return marker->getUnitId().value();
        return 0;
    }
    // A move of the stack's units along the path, made by the core's requests; more: units
    // beyond the first; target: a stack the move is aimed at after the path (a raid's industrial
    // complex).
    void move(uint32_t unit, const std::vector<uint32_t>& path, int32_t more = 0, uint32_t target = 0)
    {
        ASSERT_NE(unit, 0U);
        auto begun = core.gui->doBeginMoveRequest(std::make_unique<client::BeginMoveRequest>(UnitId(unit)));
        ASSERT_TRUE(begun && begun->isAccepted());
        const UnitMoveId id = begun->getUnitMoveId();
        if (more != 0) {
            ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::ChangeMoveSizeRequest>(id, more)));
        }
        for (const uint32_t territory : path)
            ASSERT_TRUE(
                core.gui->requestAccepted(std::make_unique<client::MoveToTerritoryRequest>(id, TerritoryId(territory))));
        if (target != 0) {
            ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::MoveToUnitRequest>(id, UnitId(target))));
        }
        ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::EndMoveRequest>(id)));
    }
    // A click on the territory on the map, as the map posts it.
    void clickTerritory(uint32_t territory)
    {
        const Location at(40, 30);
        GameSpace& space = gameMap()->getGameSpace(TerritoryId(territory));
        Messenger::instance().post(gameMap(), GameSpaceChosenMessage(&space, &at));
        settle();
    }
};

// One Soviet infantry of 22 attacks 120, on dice that give the defence two hits or more; the
// client clicks it back and forth hundreds of times between chosen and not, faster than it hears
// back, through the port or over TCP.
class LoneAttackerTest : public RealServerBattleTest, public ::testing::WithParamInterface<bool> {
protected:
    LoneAttackerTest()
        : RealServerBattleTest("3")
    {
    }

    // The core connected over TCP through the remote dialog, as a client on another machine.
    void connectOverTcp()
    {
        ASSERT_TRUE(server.start());
        const std::string said = server.errors();
        std::smatch port;
        ASSERT_TRUE(std::regex_search(said, port, std::regex("TCP port ([0-9]+)"))) << said;
        ScopedVariable tcp("ZEL_TCP_PORT", port[1].str());
        GuiInterface& gui = core.start({test::RealServer::program("Zel-Server"), test::RealServer::program("Zel-Lua"),
                                        "Zel-Server"});
        gui.setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
        test::GuiDriver driver{core.process};
        driver.click("Remote Connection", "Connect");
        ASSERT_TRUE(gui.connectRemote()) << state();
        ASSERT_TRUE(gui.isConnected());
        settle();
    }
};

} // namespace

// The Soviet infantry of 22 attack 120 in the opening: the battle is begun by a click on the
// site and fought on the board until it stops; the dice are the server's fixed ones.
TEST_F(RealServerBattleTest, TheFirstSovietLandBattleIsFoughtThroughPressesOnTheBoard)
{
    joinNewGame(ALL);
    ASSERT_TRUE(endActionsUntil([&] { return shows("Combat Movement"); })) << state();
    move(stackAt(22, UnitType::INFANTRY), {120}, 4);
    ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::EndActionRequest>()));
    ASSERT_TRUE(until([&] { return !shows("Combat Movement"); })) << state();
    server.echoedRequests();

    clickTerritory(120);
    ASSERT_TRUE(until([&] { return test::hasWindow(dump(), "Land Battle"); })) << state();
    ASSERT_NO_FATAL_FAILURE(fightOnBoard("Land Battle"));
    EXPECT_FALSE(test::hasWindow(dump(), "Land Battle"));
    const test::ShownBoard end(stopped, "Land Battle");
    EXPECT_EQ(end.field("Round:"), "2");
    EXPECT_EQ(end.counts(0), std::vector<uint32_t>{}) << "no attacker is left";
    EXPECT_EQ(end.counts(2), (std::vector<uint32_t>{1, 2, 1})) << "two of the three infantry fell";

    // the battle's stacks have numbers of their own, given by the server as the battle begins
    const std::string attacker = "65656";
    const std::string defender = "65657";
    const std::string site = "<TerritoryId>120</TerritoryId>";
    const std::string killAttacker = "10 " + site + "<UnitId>" + attacker + "</UnitId><uint32>1</uint32>";
    const std::string killDefender = "13 " + site + "<UnitId>" + defender + "</UnitId><uint32>1</uint32>";
    const std::vector<std::string> expected{
        "7 " + site,
        // round 1: one hit on the defender, three on the attacker
        "9 " + site, killDefender, "12 " + site, killAttacker, killAttacker, killAttacker, "16 " + site,
        // round 2: one hit on the defender, two on the attacker, who has none left
        "9 " + site, killDefender, "12 " + site, killAttacker, killAttacker, "16 " + site,
        "8 " + site,
    };
    EXPECT_EQ(server.echoedRequests(), expected);
}

// The Soviet submarine of 11 attacks 10 through 81 in the opening, fought on the sea board.
TEST_F(RealServerBattleTest, TheFirstSovietSeaBattleIsFoughtThroughPressesOnTheBoard)
{
    joinNewGame(ALL);
    ASSERT_TRUE(endActionsUntil([&] { return shows("Combat Movement"); })) << state();
    move(stackAt(11, UnitType::SUBMARINE), {81, 10});
    ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::EndActionRequest>()));
    ASSERT_TRUE(until([&] { return !shows("Combat Movement"); })) << state();
    server.echoedRequests();

    clickTerritory(10);
    ASSERT_TRUE(until([&] { return test::hasWindow(dump(), "Sea Battle"); })) << state();
    ASSERT_NO_FATAL_FAILURE(fightOnBoard("Sea Battle"));
    EXPECT_FALSE(test::hasWindow(dump(), "Sea Battle"));
    const test::ShownBoard end(stopped, "Sea Battle");
    EXPECT_EQ(end.field("Round:"), "3");
    EXPECT_EQ(end.counts(0), std::vector<uint32_t>{1}) << "the submarine is left";
    EXPECT_EQ(end.counts(2), std::vector<uint32_t>{}) << "no defender is left";

    const std::string site = "<TerritoryId>10</TerritoryId>";
    const auto killDefender = [&](const std::string& stack) {
        return "13 " + site + "<UnitId>" + stack + "</UnitId><uint32>1</uint32>";
    };
    // the submarine fires first, then the defender; both sides' submarines may withdraw
    const std::vector<std::string> withdrawals{"65 " + site, "41 " + site};
    std::vector<std::string> expected{"7 " + site};
    const auto add = [&expected](const std::vector<std::string>& requests) {
        expected.insert(expected.end(), requests.begin(), requests.end());
    };
    add({"9 " + site, "16 " + site, "12 " + site, "16 " + site});
    add(withdrawals);
    add(withdrawals);
    // the battle's own stacks, numbered by the server as it began
    add({"9 " + site, killDefender("65657"), "16 " + site, "12 " + site, "16 " + site});
    add(withdrawals);
    add({"9 " + site, killDefender("65658"), "16 " + site, "8 " + site});
    EXPECT_EQ(server.echoedRequests(), expected);
}

// Germany's bombers of 49 raid the Soviet industrial complex of 67 over 36 in its first turn,
// fought on the raid board.
TEST_F(RealServerBattleTest, TheFirstGermanRaidIsFoughtThroughPressesOnTheBoard)
{
    joinNewGame(ALL);
    ASSERT_TRUE(endActionsUntil([&] { return shows("Germany") && shows("Combat Movement"); })) << state();
    move(stackAt(49, UnitType::BOMBER), {36}, 0, stackAt(67, UnitType::COMPLEX));
    ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::EndActionRequest>()));
    ASSERT_TRUE(until([&] { return !shows("Combat Movement"); })) << state();
    server.echoedRequests();

    clickTerritory(67);
    ASSERT_TRUE(until([&] { return test::hasWindow(dump(), "Strategic Bombing Raid"); })) << state();
    ASSERT_NO_FATAL_FAILURE(fightOnBoard("Strategic Bombing Raid"));
    EXPECT_FALSE(test::hasWindow(dump(), "Strategic Bombing Raid"));
    const test::ShownBoard end(stopped, "Strategic Bombing Raid");
    EXPECT_EQ(end.field("Total Income Lost:"), "6");
    EXPECT_EQ(end.counts(0), std::vector<uint32_t>{1}) << "the bomber came through";

    // the guns miss, nothing is removed, the bombers hit and the raid stops
    const std::string site = "<TerritoryId>67</TerritoryId>";
    EXPECT_EQ(server.echoedRequests(),
              (std::vector<std::string>{"7 " + site, "12 " + site, "16 " + site, "9 " + site, "8 " + site}));
}

// A player who clicks the lone attacking unit back and forth hundreds of times, faster than the
// client hears back, between chosen and not: the board stays what the server holds, so choosing
// the unit, if the clicks left it alive, and Remove Casualties end the battle.
TEST_P(LoneAttackerTest, QuickClicksBackAndForthLeaveABattleThatEnds)
{
    if (GetParam()) {
        ASSERT_NO_FATAL_FAILURE(connectOverTcp());
    }
    joinNewGame(ALL);
    ASSERT_TRUE(endActionsUntil([&] { return shows("Combat Movement"); })) << state();
    move(stackAt(22, UnitType::INFANTRY), {120});
    ASSERT_TRUE(core.gui->requestAccepted(std::make_unique<client::EndActionRequest>()));
    ASSERT_TRUE(until([&] { return !shows("Combat Movement"); })) << state();
    clickTerritory(120);
    ASSERT_TRUE(until([&] { return test::hasWindow(dump(), "Land Battle"); })) << state();
    const auto board = [&] { return test::ShownBoard(dump(), "Land Battle"); };
    ASSERT_NO_FATAL_FAILURE(pressAndWait(board().button("Fire", 0)));
    while (chooseCasualty(board(), 1)) {
    }
    ASSERT_NO_FATAL_FAILURE(pressAndWait(board().button("Fire", 1)));
    ASSERT_EQ(board().field("Phase:"), "Remove Casualties") << state();
    ASSERT_GE(std::stoi(board().field("Hits:", 0)), 2) << state();

    const auto unit = board().firstUnit(0);
    ASSERT_TRUE(unit);
    ASSERT_NO_FATAL_FAILURE(pressAndWait(unit));
    const test::DumpBox chosen = board().picture(1, 0);
    ASSERT_NO_FATAL_FAILURE(pressAndWait(chosen));
    for (int click = 0; click < 440; ++click) {
        const test::DumpBox& box = click % 2 == 0 ? *unit : chosen;
        test::input::click(box.left + box.width / 2, box.top + box.height / 2);
        // Between none and three turns of the wait before the next click: some come while the
        // last answer's views wait, some after they showed.
        for (int pass = 0; pass < (click / 2) % 4; ++pass) {
            ui::serviceDisplay();
            core.process.wait();
        }
    }
    settleScreen();
    if (const auto left = board().firstUnit(0)) {
        ASSERT_NO_FATAL_FAILURE(pressAndWait(left));
    }
    EXPECT_EQ(board().field("Casualties:", 0), "1") << state();
    ASSERT_NO_FATAL_FAILURE(pressAndWait(board().button("Remove Casualties")));
    EXPECT_EQ(board().field("Phase:"), "Stop") << state();
}

INSTANTIATE_TEST_SUITE_P(Transports, LoneAttackerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tcp" : "Port"; });
