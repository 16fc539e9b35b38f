/*
 * Checks that the text the map dumps about itself agrees with the map's own objects and with what
 * a click does. Each test draws the map, parses the dump, compares its entries with the live
 * territories and markers, then clicks the point the dump gives and looks at which listener the
 * Recorder heard from. The draw has to come first, as the dump is empty until then.
 */
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MobilizedMarker.h"
#include "tests/gui/map/MapViewTestSupport.h"
#include "tests/support/MapDumpSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace markertest;

constexpr uint32_t INFANTRY = 1, ARMOUR = 2;
constexpr uint32_t FIRST = 3, SECOND = 9, THIRD = 33;

// One record of two infantry of nation 1, with combat target 1; only the territory varies.
client::UpdateDeployedUnitsRequest placedInfantry(uint32_t territory)
{
    return readView<client::UpdateDeployedUnitsRequest>("<Deployed><Unit>" + element("UnitType", INFANTRY)
        + element("NationId", 1) + element("uint32", 2) + element("CombatTarget", 1) + element("TerritoryId", territory)
        + "</Unit></Deployed>");
}

class GameMapDumpTest : public ::testing::Test {
protected:
    void clickAt(const test::MapThing& thing)
    {
        // The assertion leaves only this helper, not the calling test, but it keeps an absent
        // point from being dereferenced. The recorder is cleared so that the checks after a click
        // see that click alone.
        ASSERT_TRUE(thing.at) << thing.kind << " " << thing.id;
        recorder.clear();
        map.click(Location(thing.at->x, thing.at->y));
    }

    MapScene map{{{FIRST, 10, INFANTRY, 1, 3}, {FIRST, 11, ARMOUR, 1, 1}, {SECOND, 12, INFANTRY, 4, 3}}};
    // Declared after the scene because it is built from the scene's map, and members are built in
    // order of declaration.
    Recorder recorder{map.map.get()};
};

TEST_F(GameMapDumpTest, NothingIsDumpedBeforeTheFirstDraw)
{
    EXPECT_EQ(map.map->dump(), "");
}

TEST_F(GameMapDumpTest, EveryVisibleTerritoryIsReachedByAClickOnItsPixel)
{
    map.draw();
    const test::MapDump dump = test::readMapDump(map.map->dump());
    ASSERT_TRUE(dump.gadget);
    EXPECT_EQ(dump.gadget->width, 900);
    EXPECT_EQ(dump.gadget->height, 600);
    size_t territories = 0;
    for (const GameSpace* space : map.map->getSpaces().getVisible()) {
        const auto shown = dump.territory(space->getTerritoryId().value());
        ASSERT_TRUE(shown) << space->getTerritoryId().value();
        EXPECT_EQ(shown->name.empty(), space->getLabel() == nullptr) << "land has its name, sea none";
        const Rectangle& bounds = static_cast<const Widget&>(*space).getBounds();
        EXPECT_EQ(shown->box.left, bounds.left);
        EXPECT_EQ(shown->box.width, bounds.getWidth());
        if (!shown->at)
            continue; // covered by others or outside the gadget
        ++territories;
        clickAt(*shown);
        // Comparing the whole list shows that the click told this one territory, once, and no
        // neighbour.
        EXPECT_EQ(recorder.spaces, std::vector<GameSpace*>{&map.map->getGameSpace(space->getTerritoryId())})
            << shown->name;
        EXPECT_TRUE(recorder.mobilizedMarkers.empty()) << shown->name;
    }
    // Without this lower bound the loop would also pass if the dump gave no point for any
    // territory, since those are skipped.
    EXPECT_GT(territories, map.map->getSpaces().getVisible().size() / 2) << "most territories can be clicked";
}

TEST_F(GameMapDumpTest, EachPlacedMarkerIsShownWithItsUnitAndReachedByAClick)
{
    map.map->updateDeployedUnits(placedInfantry(THIRD));
    map.draw();
    const test::MapDump dump = test::readMapDump(map.map->dump());
    // These are the units with an id, 10 to 12; the placed infantry has none and is looked up by
    // territory below.
    for (const auto& marker : map.map->getMobilizedMarkers()) {
        const auto shown = dump.marker(marker->getUnitId().value());
        ASSERT_TRUE(shown) << marker->getUnitId().value();
        EXPECT_EQ(shown->territory, marker->getGameSpace()->getTerritoryId().value());
        EXPECT_EQ(shown->type, marker->getUnitType().value());
        EXPECT_EQ(shown->count, marker->getCount());
        EXPECT_EQ(shown->box.left, marker->getLocation().x);
        EXPECT_EQ(shown->box.top, marker->getLocation().y);
        clickAt(*shown);
        EXPECT_EQ(recorder.mobilizedMarkers, std::vector<MobilizedMarker*>{marker.get()});
        EXPECT_TRUE(recorder.spaces.empty());
    }
    // The lookup by territory and type has to tell unit 11 from unit 10, which stands in the same
    // territory.
    EXPECT_EQ(dump.marker(FIRST, ARMOUR)->id, 11u);
    const auto placed = dump.find("placed", [](const test::MapThing& t) { return t.territory == THIRD; });
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->count, 2u);
    clickAt(*placed);
    EXPECT_EQ(recorder.deployedMarkers, std::vector<DeployedMarker*>{map.map->getDeployedMarkers().front().get()});
}

} // namespace
