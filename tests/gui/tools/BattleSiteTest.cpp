/*
 * Posts territory clicks under different keys to a battle site controller and lets a scripted
 * server check which of them turn into requests to begin a battle.
 */
#include "MapBesideBarScreen.h"

#include "gui/tools/BattleSiteController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t LAND = 1;
constexpr uint32_t SEA = 2;
constexpr uint32_t BEGIN_BATTLE_RESPONSE = 7;

std::string beginBattle(uint32_t territory)
{
    return "<Id>7</Id><TerritoryId>" + std::to_string(territory) + "</TerritoryId></Zel>";
}

class BattleSiteTest : public test::MapBesideBarScreen {};

TEST_F(BattleSiteTest, BuildingSetsTheSelectCursorAndDestroyingLeavesIt)
{
    GuiInterface& gui = open();
    // A different cursor is set first, so that the change to cursor 0 can be put down to the
    // constructor.
    gameMap->setCursor(gui.getCursor(4));
    ASSERT_NE(gui.getCursor(0), gui.getCursor(4));
    ASSERT_EQ(mapCursor(), gui.getCursor(4));
    controller = std::make_unique<BattleSiteController>(gui, *gameMap);
    EXPECT_EQ(mapCursor(), gui.getCursor(0));
    controller.reset();
    EXPECT_EQ(mapCursor(), gui.getCursor(0));
}

// Every click asks, site or not, and a refusal changes nothing: the next click asks again. The
// server's script fails on any request beyond these.
TEST_F(BattleSiteTest, EveryTerritoryClickUnderTheMapsKeyAsksToOpenABattleThere)
{
    const uint32_t land = territoryOf(LAND);
    const uint32_t sea = territoryOf(SEA);
    serve({{beginBattle(land), BEGIN_BATTLE_RESPONSE, {}, false}, {beginBattle(sea), BEGIN_BATTLE_RESPONSE},
        {beginBattle(land), BEGIN_BATTLE_RESPONSE}});
    GuiInterface& gui = open();
    controller = std::make_unique<BattleSiteController>(gui, *gameMap);
    chooseSpace(land);
    chooseSpace(sea);
    // Of the five clicks the script expects three: land, sea, land. This one goes out under the
    // bar's key and the last one comes after the controller is gone, so neither sends anything.
    chooseSpace(land, bar.get());
    chooseSpace(land);
    controller.reset();
    chooseSpace(sea);
    EXPECT_EQ(finish(), 0);
}

} // namespace
