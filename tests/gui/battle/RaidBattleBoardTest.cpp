/*
 * Plays a bombing raid on its board by handing it views built from text and pressing its rows and
 * buttons, while a scripted server expects the requests that result. The start view fills the
 * board, refresh opens it, and each update view for its site then brings the phase, the three
 * numbers and both lists. Requests are scripted before start, and endServer is read last, to
 * confirm the exchange.
 */
#include "tests/gui/battle/BattleBoardScreen.h"

#include "client/views/StartRaidBattleRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "gui/battle/RaidBattleBoard.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test;

namespace {

constexpr uint32_t BOMBER = 7, UK = 4;

// Phase 5 is shown as "Antiaircraft Fire". The raid begins with one stack, unit 11 with three
// bombers, and the view has no list of casualties.
client::StartRaidBattleRequest startView(uint32_t site = SITE)
{
    return readBody<client::StartRaidBattleRequest>(
        143, siteOf(site) + "<NationId>1</NationId><BattlePhase>5</BattlePhase><Attackers>" + stack(11, BOMBER, UK, 3)
                 + "</Attackers>");
}

// Hits, casualties and damage travel as like-named fields, so only their order tells them apart.
// As an example, update(14, 0, 0, 7, ...) makes the board show the phase "Stop" and a "Total
// Income Lost:" of 7.
client::UpdateRaidBattleRequest update(uint32_t phase, uint32_t hits, uint32_t casualties, uint32_t damage,
                                       const std::string& alive, const std::string& dead, uint32_t site = SITE)
{
    return readBody<client::UpdateRaidBattleRequest>(
        85, siteOf(site) + "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><uint32>" + std::to_string(hits)
                + "</uint32><uint32>" + std::to_string(casualties) + "</uint32><uint32>" + std::to_string(damage)
                + "</uint32><Alive>" + alive + "</Alive><Dead>" + dead + "</Dead>");
}

class RaidBattleBoardTest : public BattleBoardScreen {
protected:
    RaidBattleBoard& makeBoard(GuiInterface& gui)
    {
        auto* raid = new RaidBattleBoard(&gui, TerritoryId(SITE));
        // The inherited pointer takes the board, so the shared refresh works on it and pressButton
        // can find it.
        board = raid;
        raid->startRaidBattle(startView());
        return *raid;
    }
    // The number the field of that caption shows.
    std::string field(const std::string& caption) const { return gadgetLine(caption); }
    void pressButton(RaidBattleBoard::Command command)
    {
        // The cast holds only because makeBoard stored a RaidBattleBoard; call this after
        // makeBoard.
        static_cast<RaidBattleBoard*>(board)->getButton(command)->gadgetUp(ButtonState(), Location());
    }
};

TEST_F(RaidBattleBoardTest, ARaidAsTheViewsTellIt)
{
    // Five requests for six presses: the row click just before the second refresh must send
    // nothing. The others follow in order: choose unit 11, bring back unit 12, fire for the
    // defender, fire for the attacker, stop.
    serve({{requestEnd(10, 11), 10}, {requestEnd(11, 12), 11}, {siteRequestEnd(12), 12}, {siteRequestEnd(9), 9}, {siteRequestEnd(8), 8}});
    GuiInterface& gui = start();
    RaidBattleBoard& raid = makeBoard(gui);
    EXPECT_FALSE(raid.isOpen());
    refresh();
    EXPECT_NE(dump().find("window \"Strategic Bombing Raid\""), std::string::npos);
    EXPECT_EQ(fieldValue("Phase:"), "Antiaircraft Fire");
    EXPECT_EQ(counts(*raid.getUnitChooser()), std::vector<uint32_t>{3});
    for (const char* caption : {"Hits:", "Casualties:", "Total Income Lost:"})
        EXPECT_EQ(fieldValue(caption), "0") << caption;
    // another site's views change nothing
    raid.startRaidBattle(startView(31));
    raid.updateRaidBattle(update(6, 1, 0, 0, "", "", 31));
    EXPECT_EQ(counts(*raid.getUnitChooser()), std::vector<uint32_t>{3});
    EXPECT_EQ(fieldValue("Hits:"), "0");

    // The same phase and hits as the foreign view before, now for this site: "Hits:" goes from 0
    // to 1, so it was the site that kept the earlier view out.
    raid.updateRaidBattle(update(6, 1, 0, 0, stack(11, BOMBER, UK, 3), ""));
    EXPECT_EQ(fieldValue("Phase:"), "Remove Casualties");
    EXPECT_EQ(fieldValue("Hits:"), "1");
    clickRow("Strategic Bombing Raid", 3);
    // The three bombers split into 2 alive under unit 11 and 1 dead under unit 12, the unit that
    // the casualty press then names.
    raid.updateRaidBattle(update(6, 1, 1, 0, stack(11, BOMBER, UK, 2), stack(12, BOMBER, UK, 1)));
    EXPECT_EQ(counts(*raid.getUnitChooser()), std::vector<uint32_t>{2});
    EXPECT_EQ(counts(*raid.getCasualtyChooser()), std::vector<uint32_t>{1});
    EXPECT_EQ(fieldValue("Casualties:"), "1");
    // a casualty pressed is brought back
    press(*raid.getCasualtyChooser(), 0);
    // The empty dead list takes the casualty row away, which is the removal that the next click
    // runs into.
    raid.updateRaidBattle(update(7, 0, 0, 0, stack(11, BOMBER, UK, 2), ""));
    EXPECT_TRUE(counts(*raid.getCasualtyChooser()).empty());
    // a row removed: presses do nothing until the refresh
    clickRow("Strategic Bombing Raid", 2);
    refresh();
    pressButton(RaidBattleBoard::FIRE_DEFENDER);
    pressButton(RaidBattleBoard::FIRE_ATTACKER);
    raid.updateRaidBattle(update(14, 0, 0, 7, stack(11, BOMBER, UK, 2), ""));
    EXPECT_EQ(fieldValue("Phase:"), "Stop");
    EXPECT_EQ(fieldValue("Total Income Lost:"), "7");
    pressButton(RaidBattleBoard::STOP);
    EXPECT_EQ(endServer(), 0);
}

// Only too few and too many casualties are explained, in a modal notice.
TEST_F(RaidBattleBoardTest, RemoveCasualtiesRefusedTellsWhy)
{
    // The same request is answered four times: refused with 5, which asks for more casualties,
    // refused with 6, which asks for fewer, refused with 1 and finally accepted, both without a
    // notice.
    serveScript({{siteRequestEnd(16), answer(16, false, 5)}, {siteRequestEnd(16), answer(16, false, 6)},
        {siteRequestEnd(16), answer(16, false, 1)}, {siteRequestEnd(16), answer(16, true)}});
    GuiInterface& gui = start();
    RaidBattleBoard& raid = makeBoard(gui);
    refresh();
    GuiDriver driver(core.process);
    std::string more, fewer;
    bool busy = false;
    // Waits until the notice is up and only then reads the busy state, so the value belongs to the
    // time when the notice is open.
    driver.step([&] {
        if (!hasWindow(dump(), "Important"))
            return false;
        busy = window->isBusy();
        return true;
    }, "the window \"Important\"");
    // Prepared before the call, because the modal notice has to be answered while removeCasualties
    // is still running.
    driver.answer("Important", "Choose more casualties.", "Ok", &more);
    raid.removeCasualties();
    EXPECT_TRUE(busy);
    EXPECT_FALSE(window->isBusy());
    driver.answer("Important", "Choose fewer casualties.", "Ok", &fewer);
    raid.removeCasualties();
    EXPECT_NE(more.find("Choose more casualties."), std::string::npos);
    EXPECT_NE(fewer.find("Choose fewer casualties."), std::string::npos);
    // No answer is prepared for these two calls, since neither may open a notice.
    raid.removeCasualties();
    raid.removeCasualties();
    EXPECT_EQ(dump().find("Important"), std::string::npos);
    // Even the accepted request leaves the row at 3, as no view has come to change it.
    EXPECT_EQ(counts(*raid.getUnitChooser()), std::vector<uint32_t>{3});
    EXPECT_EQ(endServer(), 0);
}

TEST_F(RaidBattleBoardTest, GoldenRaidBoard)
{
    GuiInterface& gui = start();
    RaidBattleBoard& raid = makeBoard(gui);
    // Given before the refresh, so the board opens with both lists filled: two bombers alive and
    // one casualty.
    raid.updateRaidBattle(update(6, 1, 1, 0, stack(11, BOMBER, UK, 2), stack(12, BOMBER, UK, 1)));
    refresh();
    test::expectMatchesGolden(*capture(), "raid-board");
}

} // namespace
