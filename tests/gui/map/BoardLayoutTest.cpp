// The shipped map data at the opening scale: every land's name fits its box, and the markers of
// the standard opening, with room for purchases, stand clear of other territories' markers,
// names, value badges and capitals.

#include "foundation/ids/UnitId.h"
#include "gui/map/CapitalMarker.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/SpaceLabel.h"
#include "gui/render/MapCanvas.h"
#include "server/model/StandardGameData.h"
#include "tests/gui/map/MapViewTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using markertest::Stack;

constexpr double OPENING_SCALE = 0.0095;
// Unit pictures are 24 pixels square; a value badge hangs under its name's box, at most this wide
// and high for the values of the board.
constexpr int32_t MARKER = 24;
constexpr int32_t BADGE = 20;
// Where industrial complexes stand a round's purchases join the opening's stacks.
constexpr size_t PURCHASE_LOCI = 8;
// A stack beyond its loci goes on in a row right of its last locus: room for this many there,
// except where the map is too crowded around the territory.
constexpr int32_t OVERFLOW = 2;
const std::set<uint32_t> CROWDED = {14, 18, 22, 23, 26, 34, 37, 45, 55, 65, 72, 73, 98, 109, 114, 119, 121, 125, 127};

bool overlap(const Rectangle& a, const Rectangle& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::string describe(const Rectangle& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ","
        + std::to_string(r.bottom) + ")";
}

Rectangle markerAt(const Location& corner)
{
    Rectangle r;
    r.set(corner.x, corner.y, MARKER, MARKER);
    return r;
}

// The whole board at the opening scale, with the standard opening's stacks on it.
class BoardLayoutTest : public ::testing::Test {
protected:
    BoardLayoutTest()
        : units(markertest::standardUnits())
        , scene(units, 1700, 1100)
    {
        scene.draw();
    }

    const MapTransform& transform() const { return scene.map->getTransform(); }
    const GameSpace& space(uint32_t territory) const { return scene.map->getGameSpace(TerritoryId(territory)); }

    // What a territory shows besides its markers: its name's box, the badge under it, its capital.
    std::vector<Rectangle> coversOf(uint32_t territory) const
    {
        std::vector<Rectangle> covers;
        if (const SpaceLabel* label = space(territory).getLabel()) {
            const Rectangle box = transform().toScreen(label->getBox());
            covers.push_back(box);
            if (label->getValueText()) {
                Rectangle badge;
                badge.set((box.left + box.right) / 2 - BADGE / 2, box.bottom, BADGE, BADGE);
                covers.push_back(badge);
            }
        }
        if (const CapitalMarker* capital = space(territory).getCapital())
            covers.push_back(transform().toScreen(capital->getBox()));
        return covers;
    }

    // Each territory's markers when every locus holds one, and (with overflow) the stack runs on
    // past the last.
    std::map<uint32_t, std::vector<Rectangle>> filledLoci(bool overflow) const
    {
        std::map<uint32_t, std::vector<Rectangle>> filled;
        for (uint32_t t = 1; t <= 130; ++t) {
            const std::vector<Point2D> loci = markertest::lociOf(t);
            for (const Point2D& locus : loci) {
                const Location at = transform().toScreen(locus);
                filled[t].push_back(markerAt(Location(at.x - MARKER / 2, at.y - MARKER / 2)));
            }
            const Rectangle last = filled[t].back();
            for (int32_t k = 1; overflow && !CROWDED.count(t) && k <= OVERFLOW; ++k)
                filled[t].push_back(markerAt(Location(last.left + k * MARKER, last.top)));
        }
        return filled;
    }

    // Every marker that covers another of its own territory, or a marker, name, badge or capital
    // of another territory.
    std::vector<std::string> covered(const std::map<uint32_t, std::vector<Rectangle>>& markers) const
    {
        std::vector<std::string> faults;
        for (const auto& [t, mine] : markers) {
            for (size_t i = 0; i < mine.size(); ++i) {
                for (size_t j = i + 1; j < mine.size(); ++j)
                    if (overlap(mine[i], mine[j]))
                        faults.push_back(std::to_string(t) + " over itself at " + describe(mine[j]));
                for (const auto& [other, theirs] : markers) {
                    if (other == t)
                        continue;
                    for (const Rectangle& r : theirs)
                        if (overlap(mine[i], r))
                            faults.push_back(std::to_string(t) + " over a marker of " + std::to_string(other) + " at "
                                + describe(r));
                    for (const Rectangle& r : coversOf(other))
                        if (overlap(mine[i], r))
                            faults.push_back(std::to_string(t) + " over the name or capital of " + std::to_string(other));
                }
            }
        }
        return faults;
    }

    std::vector<Stack> units;
    markertest::MapScene scene;
};

TEST_F(BoardLayoutTest, TheOpeningsMarkersAndAFullStackEverywhereStandClear)
{
    ASSERT_EQ(transform().getScale(), OPENING_SCALE);
    std::map<uint32_t, std::vector<Rectangle>> opening;
    std::map<uint32_t, size_t> stacks;
    std::set<uint32_t> complexes;
    for (const Stack& u : units) {
        opening[u.territory].push_back(scene.map->findMarker(UnitId(u.unit)).getBounds());
        ++stacks[u.territory];
        if (u.type == UnitType::COMPLEX.value())
            complexes.insert(u.territory);
    }
    EXPECT_EQ(covered(opening), std::vector<std::string>()) << "the opening";
    for (uint32_t t = 1; t <= 130; ++t) {
        const size_t loci = markertest::lociOf(t).size();
        EXPECT_GE(loci, std::max<size_t>(1, stacks[t])) << t;
        if (complexes.count(t)) {
            EXPECT_GE(loci + OVERFLOW * !CROWDED.count(t), PURCHASE_LOCI) << t << " has a complex";
        }
    }
    EXPECT_EQ(covered(filledLoci(false)), std::vector<std::string>()) << "every locus filled";
    EXPECT_EQ(covered(filledLoci(true)), std::vector<std::string>()) << "and a row beyond";
}

TEST_F(BoardLayoutTest, EveryLandsNameFitsAtTheOpeningScale)
{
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
    EXPECT_EQ(unnamed, std::vector<uint32_t>());
}

} // namespace
