// The shipped map data at the opening scale: every land's name fits its box, except where the
// land is too small for it; every stack of the opening stands on a locus of its own, where it
// hides no other marker, name, badge or capital; and every marker, at the opening and with a
// round's arrivals and purchases, stands on its own territory's ground or just off its coast.

#include "client/views/AddUnitRequest.h"
#include "gui/map/CapitalMarker.h"
#include "gui/map/SpaceLabel.h"
#include "gui/map/UnitMarker.h"
#include "gui/render/BadgeDisc.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/PixelBox.h"
#include "gui/render/TerritoryOutlines.h"
#include "tests/gui/map/MapViewTestSupport.h"
#include "tests/gui/render/OutlineDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double OPENING_SCALE = 0.0095;
constexpr uint32_t TERRITORIES = 130;
constexpr int32_t MARKER_SIDE = 24;
// The most markers a land held at once in the robots' tournament games (Russia, in a round's
// combat movement): every territory has a place for each.
constexpr size_t BOUND = 13;
// Off its coast, a land's marker has its centre in the sea at most this many pixels from the land,
// and no other land nearer.
constexpr double OFF_COAST = 36;
constexpr uint32_t INFANTRY = 1, ARMOUR = 2, AA_GUN = 5, FIGHTER = 6, BOMBER = 7;
constexpr uint32_t GERMANY = 1, JAPAN = 2, UNITED_KINGDOM = 4, UNITED_STATES = 5, SOVIET_UNION = 6;

// Where a marker's centre stands for its territory.
enum class Ground { OWN, OFF_COAST, ELSEWHERE };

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

    bool isLand(uint32_t territory) const { return space(territory).getLabel() != nullptr; }

    // Whether the point lies on one of the territory's painted shapes.
    static bool on(uint32_t territory, const Point2D& p)
    {
        for (const auto& shape : TerritoryOutlines::getShapes(TerritoryId(territory)))
            if (shape->contains(p))
                return true;
        return false;
    }

    // How many pixels the point lies from the coast of the territory's shapes.
    double pixelsFrom(uint32_t territory, const Point2D& p) const
    {
        return outlinetest::distanceToOutline(territory, p) / scene.map->getTransform().getScale();
    }

    // Where a marker centred on the pixel stands for the territory: on its ground (a sea zone's
    // keeps off the islands in it), in the sea just off a land's coast with no other land nearer,
    // or over another land or further out.
    Ground groundAt(uint32_t territory, const Location& centre) const
    {
        const Point2D p = scene.map->getTransform().toWorld(centre);
        for (uint32_t other = 1; other <= TERRITORIES; ++other)
            if (other != territory && isLand(other) && on(other, p))
                return Ground::ELSEWHERE;
        if (on(territory, p))
            return Ground::OWN;
        const double off = pixelsFrom(territory, p);
        if (!isLand(territory) || off > OFF_COAST)
            return Ground::ELSEWHERE;
        for (uint32_t other = 1; other <= TERRITORIES; ++other)
            if (other != territory && isLand(other) && pixelsFrom(other, p) < off)
                return Ground::ELSEWHERE;
        return Ground::OFF_COAST;
    }

    // The placed markers of the territory that stand elsewhere than on its ground or off its
    // coast, by their place in the stack.
    std::vector<size_t> strays(uint32_t territory) const
    {
        std::vector<size_t> out;
        const std::vector<UnitMarker*>& placed = space(territory).getMarkers().getPlaced();
        for (size_t k = 0; k < placed.size(); ++k) {
            const Location& at = placed[k]->getLocation();
            const Size size = placed[k]->getSize();
            const Location centre(at.x + static_cast<int32_t>(size.width / 2), at.y + static_cast<int32_t>(size.height / 2));
            if (groundAt(territory, centre) == Ground::ELSEWHERE)
                out.push_back(k);
        }
        return out;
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
// badge or capital, so a player sees and can click every unit. Lands too small for their stacks
// have some just off their coast, and may cover their own name or badge.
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
    // Some of their stacks stand partly off their ground: islands smaller than a marker (Hawaii,
    // Midway, Okinawa, Wake, the Philippines and the other small islands), lands whose ground
    // their name and badge fill, Europe's lands with more stacks than their ground holds (the
    // United Kingdom, Germany, Eastern, Southern and Western Europe, Ukraine, Finland Norway,
    // Japan) and the narrow seas between them; Eastern U.S.A. and the sea zone 74, where the
    // outline round a neighbour's islands reaches over their markers.
    const std::vector<uint32_t> offCoast = {10, 11, 16, 18, 22, 26, 30, 36, 41, 46, 48, 49, 57, 62, 65, 68, 74,
        75, 80, 85, 89, 95, 101, 105, 110, 114, 120, 122, 125};
    // Lands whose ground and coast leave no clear place beside their name have one stack over
    // part of their own name or badge: the United Kingdom, Germany, Southern Europe, Ukraine and
    // Western Europe.
    const std::vector<uint32_t> overOwnName = {48, 49, 101, 120, 125};
    std::vector<uint32_t> outside, overOwn;
    for (uint32_t t = 1; t <= TERRITORIES; ++t) {
        SCOPED_TRACE("territory " + std::to_string(t));
        EXPECT_GE(space(t).getMarkers().getLocusCount(), std::max<size_t>(1, all[t].markers.size()));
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
            off = off || !inside(t, m);
            own = own || meetsAny(m, all[t].labels);
        }
        EXPECT_EQ(strays(t), std::vector<size_t>{});
        if (off)
            outside.push_back(t);
        if (own)
            overOwn.push_back(t);
    }
    EXPECT_EQ(outside, offCoast);
    EXPECT_EQ(overOwn, overOwnName);
}

// Every territory has a locus for as many markers as a land held at once in the robots' games,
// each on its own ground or just off its coast: never over another land, nor far out at sea.
TEST_F(BoardLayoutTest, EveryTerritoryHasALocusOnItsGroundForEachMarkerOfTheBound)
{
    std::vector<std::string> strayLoci;
    for (uint32_t t = 1; t <= TERRITORIES; ++t) {
        const MarkerStack& stack = space(t).getMarkers();
        EXPECT_GE(stack.getLocusCount(), BOUND) << "territory " << t;
        const std::vector<Location>& loci = stack.getScreenLoci();
        for (size_t k = 0; k < loci.size(); ++k)
            if (groundAt(t, loci[k]) == Ground::ELSEWHERE)
                strayLoci.push_back(std::to_string(t) + ":" + std::to_string(k));
    }
    EXPECT_EQ(strayLoci, std::vector<std::string>{});
}

// Europe's and Asia's crowded lands with their opening stacks and a round's arrivals up to the
// bound: every marker stands on its land or just off its coast, none in a row over the
// neighbours.
TEST_F(BoardLayoutTest, CrowdedLandsHoldTheirOpeningStacksAndARoundsArrivals)
{
    struct Arrival {
        uint32_t type, nation;
    };
    const struct {
        uint32_t territory;
        const char* name;
        std::vector<Arrival> arrivals;
    } lands[] = {
        {120, "Ukraine: five infantry, an armour and two fighters of the Soviet Union, and two armour more",
            {{INFANTRY, SOVIET_UNION}, {INFANTRY, SOVIET_UNION}, {INFANTRY, SOVIET_UNION}, {INFANTRY, SOVIET_UNION},
                {INFANTRY, SOVIET_UNION}, {ARMOUR, SOVIET_UNION}, {FIGHTER, SOVIET_UNION}, {FIGHTER, SOVIET_UNION},
                {ARMOUR, SOVIET_UNION}, {ARMOUR, SOVIET_UNION}}},
        {36, "Eastern Europe: Germany's counter-attack",
            {{INFANTRY, GERMANY}, {INFANTRY, GERMANY}, {INFANTRY, GERMANY}, {INFANTRY, GERMANY}, {ARMOUR, GERMANY},
                {ARMOUR, GERMANY}, {ARMOUR, GERMANY}, {FIGHTER, GERMANY}, {FIGHTER, GERMANY}, {BOMBER, GERMANY}}},
        {49, "Germany: its purchases and the fighters back from the front",
            {{INFANTRY, GERMANY}, {INFANTRY, GERMANY}, {INFANTRY, GERMANY}, {ARMOUR, GERMANY}, {ARMOUR, GERMANY},
                {FIGHTER, GERMANY}, {BOMBER, GERMANY}}},
        {48, "the United Kingdom: its purchases and the United States' landing",
            {{INFANTRY, UNITED_KINGDOM}, {INFANTRY, UNITED_KINGDOM}, {ARMOUR, UNITED_KINGDOM},
                {AA_GUN, UNITED_KINGDOM}, {INFANTRY, UNITED_STATES}, {ARMOUR, UNITED_STATES},
                {FIGHTER, UNITED_STATES}}},
        {62, "Japan: its purchases and the fleet's air groups",
            {{INFANTRY, JAPAN}, {INFANTRY, JAPAN}, {INFANTRY, JAPAN}, {ARMOUR, JAPAN}, {ARMOUR, JAPAN},
                {FIGHTER, JAPAN}, {FIGHTER, JAPAN}}},
        {22, "Caucasus: the Soviet Union's reinforcements",
            {{INFANTRY, SOVIET_UNION}, {INFANTRY, SOVIET_UNION}, {INFANTRY, SOVIET_UNION}, {INFANTRY, SOVIET_UNION},
                {INFANTRY, SOVIET_UNION}, {ARMOUR, SOVIET_UNION}, {ARMOUR, SOVIET_UNION}, {ARMOUR, SOVIET_UNION},
                {AA_GUN, SOVIET_UNION}, {FIGHTER, SOVIET_UNION}, {FIGHTER, SOVIET_UNION}, {BOMBER, SOVIET_UNION}}},
    };
    uint32_t unit = 10000;
    for (const auto& land : lands)
        for (const Arrival& a : land.arrivals)
            scene.map->addUnit(maptest::readView<client::AddUnitRequest>(
                markertest::unitFields({land.territory, ++unit, a.type, a.nation}, "CargoUnitList", "CargoUnit")));
    scene.draw();
    for (const auto& land : lands) {
        SCOPED_TRACE(land.name);
        EXPECT_EQ(space(land.territory).getMarkers().getPlaced().size(), BOUND);
        EXPECT_EQ(strays(land.territory), std::vector<size_t>{});
    }
}
