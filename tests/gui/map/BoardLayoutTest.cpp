// The shipped map data at the opening scale: every land's name fits its box, except where the
// land is too small for it.

#include "gui/map/SpaceLabel.h"
#include "gui/render/MapCanvas.h"
#include "tests/gui/map/MapViewTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double OPENING_SCALE = 0.0095;

// The whole board at the opening scale, with the standard opening's stacks on it.
class BoardLayoutTest : public ::testing::Test {
protected:
    BoardLayoutTest()
        : units(markertest::standardUnits())
        , scene(units, 1700, 1100)
    {
        scene.draw();
    }

    const GameSpace& space(uint32_t territory) const { return scene.map->getGameSpace(TerritoryId(territory)); }

    std::vector<markertest::Stack> units;
    markertest::MapScene scene;
};

TEST_F(BoardLayoutTest, EveryLandsNameFitsAtTheOpeningScale)
{
    ASSERT_EQ(scene.map->getTransform().getScale(), OPENING_SCALE);
    // Too small for their names at the opening scale: Midway Island, Okinawa, Switzerland and
    // Wake Island show them from the finest scale on.
    const std::vector<uint32_t> tooSmall = {75, 85, 113, 122};
    MapCanvas canvas(scene.markers.scene.area());
    MapTransform view;
    view.setScale(OPENING_SCALE);
    canvas.setTransform(view);
    std::vector<uint32_t> unnamed;
    for (uint32_t t = 1; t <= 130; ++t)
        if (const SpaceLabel* label = space(t).getLabel())
            if (!canvas.drawLabel(label->getName(), label->getBox(), *scene.markers.services.getFont(9),
                    *scene.markers.services.getPen(28)))
                unnamed.push_back(t);
    EXPECT_EQ(unnamed, tooSmall);
}

} // namespace
