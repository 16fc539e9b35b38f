// A process whose map data has no marker loci: every territory is one without loci.
#include "gui/map/MobilizedMarker.h"
#include "tests/gui/map/MapViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace markertest;

constexpr uint32_t TERRITORY = 3;

TEST(MarkersWithoutLoci, AreNeitherPlacedNorPaintedNorHit)
{
    // The first scene made in a process decides whether loci are loaded, so both scenes here must
    // pass false. This one has no units, and its pixels are the reference that a painted marker
    // would differ from.
    MapScene bare({}, 900, 600, false);
    bare.draw();
    MapScene scene({{TERRITORY, 10, 2, 1, 5, 2}, {TERRITORY, 11, 1, 1, 1, 0}}, 900, 600, false);
    GameSpace& space = scene.map->getGameSpace(TerritoryId(TERRITORY));
    ASSERT_EQ(space.getMarkers().getLocusCount(), 0u);
    scene.map->attach();
    scene.draw();
    EXPECT_TRUE(space.getMarkers().getPlaced().empty());
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 900; ++x)
            ASSERT_EQ(scene.shownAt(x, y), bare.shownAt(x, y)) << x << ", " << y;

    // Both points are tried as a direct hit test and as a click. The first lies near the corner,
    // close to the location 0 that an unplaced marker keeps.
    Recorder recorder(scene.map.get());
    const MobilizedMarker& marker = scene.map->findMarker(UnitId(10));
    for (const Location& at : {Location(12, 12), Location(400, 300)}) {
        EXPECT_EQ(space.findMarkerAt(at), nullptr);
        scene.click(at);
    }
    EXPECT_TRUE(recorder.mobilizedMarkers.empty());
    EXPECT_EQ(marker.getLocation().x, 0);
}

} // namespace
