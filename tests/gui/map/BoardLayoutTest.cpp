// The shipped map data at the opening scale: every land's name fits its box, except where the
// land is too small for it; every stack of the opening stands on a locus of its own, where it
// hides no other marker, name, badge or capital.

#include "gui/map/CapitalMarker.h"
#include "gui/map/SpaceLabel.h"
#include "gui/map/UnitMarker.h"
#include "gui/render/BadgeDisc.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/PixelBox.h"
#include "tests/gui/map/MapViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double OPENING_SCALE = 0.0095;
constexpr uint32_t TERRITORIES = 130;
constexpr int32_t MARKER_SIDE = 24;

// Whether the two rectangles share a pixel or come nearer than the gap.
bool meet(const Rectangle& a, const Rectangle& b, int32_t gap = 0)
{
    return a.left <= b.right + gap && b.left <= a.right + gap && a.top <= b.bottom + gap && b.top <= a.bottom + gap;
}

bool meetsAny(const Rectangle& a, const std::vector<Rectangle>& others, int32_t gap = 0)
{
    for (const Rectangle& b : others)
        if (meet(a, b, gap))
            return true;
    return false;
}

Rectangle onScreen(const PixelBox& box)
{
    Rectangle r;
    r.left = PixelBox::toPixel(box.x1());
    r.top = PixelBox::toPixel(box.y1());
    r.right = PixelBox::toPixel(box.x2());
    r.bottom = PixelBox::toPixel(box.y2());
    return r;
}

// A marker's square centred on a point.
Rectangle markerAt(const Location& centre)
{
    return Rectangle(Location(centre.x - MARKER_SIDE / 2, centre.y - MARKER_SIDE / 2),
        Size(MARKER_SIDE, MARKER_SIDE));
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

    const GameSpace& space(uint32_t territory) const { return scene.map->getGameSpace(TerritoryId(territory)); }

    // What a territory shows at the opening: its stacks, and its name, value badge and capital.
    struct Shown {
        std::vector<Rectangle> markers;
        std::vector<Rectangle> labels;
    };

    Shown shown(uint32_t territory) const
    {
        Shown out;
        const GameSpace& s = space(territory);
        for (const UnitMarker* marker : s.getMarkers().getPlaced())
            out.markers.emplace_back(marker->getLocation(), marker->getSize());
        const agg::trans_affine& matrix = scene.map->getTransform().getMatrix();
        if (const SpaceLabel* label = s.getLabel()) {
            const PixelBox box(matrix, label->getBox());
            out.labels.push_back(onScreen(box));
            if (label->getValueText()) {
                scene.markers.overlay->setFont(*scene.markers.services.getFont(8));
                const BadgeDisc disc(scene.markers.overlay->textSize(*label->getValueText()), box);
                const auto r = static_cast<int32_t>(std::ceil(disc.radius()));
                Rectangle badge;
                badge.set(disc.centre().x - r, disc.centre().y - r, 2 * r + 1, 2 * r + 1);
                out.labels.push_back(badge);
            }
        }
        if (const CapitalMarker* capital = s.getCapital())
            out.labels.push_back(onScreen(PixelBox(matrix, capital->getBox())));
        return out;
    }

    // Whether the whole square lies on the territory's own ground: in its outline, as a click
    // finds it, and in no other land's (a sea zone's markers keep off its islands).
    bool inside(uint32_t territory, const Rectangle& r) const
    {
        std::vector<const GameSpace*> lands;
        for (uint32_t other = 1; other <= TERRITORIES; ++other)
            if (other != territory && space(other).getLabel()
                && meet(static_cast<const Widget&>(space(other)).getBounds(), r))
                lands.push_back(&space(other));
        for (int32_t y = r.top; y <= r.bottom; y += 1)
            for (int32_t x = r.left; x <= r.right; x += 1) {
                const Location at(x, y);
                if (!space(territory).contains(at))
                    return false;
                for (const GameSpace* land : lands)
                    if (land->contains(at))
                        return false;
            }
        return true;
    }

    // Whether the square stands within a marker's side of the territory.
    bool near(uint32_t territory, const Rectangle& r) const
    {
        const GameSpace& s = space(territory);
        for (int32_t y = r.top - MARKER_SIDE; y <= r.bottom + MARKER_SIDE; y += 2)
            for (int32_t x = r.left - MARKER_SIDE; x <= r.right + MARKER_SIDE; x += 2)
                if (s.contains(Location(x, y)))
                    return true;
        return false;
    }

    std::vector<markertest::Stack> units;
    markertest::MapScene scene;
};

TEST_F(BoardLayoutTest, EveryLandsNameFitsAtTheOpeningScale)
{
    ASSERT_EQ(scene.map->getTransform().getScale(), OPENING_SCALE);
    // Every name fits now that the markers make room around the names rather than the other way.
    const std::vector<uint32_t> tooSmall = {};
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

// Every stack of the opening has a locus of its own and shows whole: no marker comes within a
// pixel of another, of its own territory or any other, nor covers another territory's name,
// badge or capital, so a player sees and can click every unit. The first marker beyond a
// territory's loci, right of its last, stands as clear. Lands too small for their stacks have
// some off their coast, near them, and may cover their own name or badge.
TEST_F(BoardLayoutTest, EveryOpeningStackStandsClearOnALocusOfItsOwn)
{
    ASSERT_EQ(scene.map->getTransform().getScale(), OPENING_SCALE);
    std::vector<Shown> all(TERRITORIES + 1);
    for (uint32_t t = 1; t <= TERRITORIES; ++t)
        all[t] = shown(t);
    const auto others = [&](uint32_t t, auto part) {
        std::vector<Rectangle> out;
        for (uint32_t u = 1; u <= TERRITORIES; ++u)
            if (u != t)
                out.insert(out.end(), (all[u].*part).begin(), (all[u].*part).end());
        return out;
    };
    // Some of their stacks stand off their coast, near them: islands smaller than a marker
    // (Hawaii, Midway, Okinawa, Wake, the Philippines and the other small islands), lands whose
    // ground their name and badge fill, Europe's lands with more stacks than their ground holds
    // (the United Kingdom, Germany, Eastern, Southern and Western Europe, Ukraine, Finland
    // Norway, Japan) and the narrow seas between them; Eastern U.S.A. and the sea zone 74, where
    // the outline round a neighbour's islands reaches over their markers.
    const std::vector<uint32_t> offCoast = {10, 11, 16, 18, 22, 26, 30, 36, 41, 46, 48, 49, 57, 62, 65, 68, 74,
        75, 80, 85, 89, 95, 101, 105, 110, 114, 120, 122, 125, 127};
    // The United Kingdom and Germany have one stack over their own name or badge.
    const std::vector<uint32_t> overOwnName = {48, 49};
    // Where the first marker beyond the loci would stand on a neighbour's marker or name: Eastern
    // Europe, the United Kingdom, Germany, Switzerland and the sea off Spain.
    const std::vector<uint32_t> noRoomBeyond = {36, 48, 49, 113, 127};
    std::vector<uint32_t> outside, overOwn, crowdedBeyond;
    for (uint32_t t = 1; t <= TERRITORIES; ++t) {
        SCOPED_TRACE("territory " + std::to_string(t));
        const MarkerStack& stack = space(t).getMarkers();
        EXPECT_GE(stack.getLocusCount(), std::max<size_t>(1, all[t].markers.size()));
        const std::vector<Rectangle> markers = others(t, &Shown::markers);
        const std::vector<Rectangle> labels = others(t, &Shown::labels);
        bool off = false;
        bool own = false;
        for (size_t k = 0; k < all[t].markers.size(); ++k) {
            const Rectangle& m = all[t].markers[k];
            EXPECT_FALSE(meetsAny(m, markers, 1)) << "marker " << k << " at " << m.left << "," << m.top;
            EXPECT_FALSE(meetsAny(m, labels)) << "marker " << k << " at " << m.left << "," << m.top;
            for (size_t j = 0; j < k; ++j)
                EXPECT_FALSE(meet(m, all[t].markers[j], 1)) << "markers " << j << " and " << k;
            EXPECT_TRUE(near(t, m)) << "marker " << k << " at " << m.left << "," << m.top;
            off = off || !inside(t, m);
            own = own || meetsAny(m, all[t].labels);
        }
        if (off)
            outside.push_back(t);
        if (own)
            overOwn.push_back(t);
        const std::vector<Location>& loci = stack.getScreenLoci();
        if (loci.empty())
            continue;
        Rectangle beyond = markerAt(loci.back());
        beyond.left += MARKER_SIDE;
        beyond.right += MARKER_SIDE;
        std::vector<Rectangle> earlier;
        for (size_t k = 0; k + 1 < loci.size(); ++k)
            earlier.push_back(markerAt(loci[k]));
        if (meetsAny(beyond, earlier) || meetsAny(beyond, markers) || meetsAny(beyond, labels))
            crowdedBeyond.push_back(t);
    }
    EXPECT_EQ(outside, offCoast);
    EXPECT_EQ(overOwn, overOwnName);
    EXPECT_EQ(crowdedBeyond, noRoomBeyond);
}
