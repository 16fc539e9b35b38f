/*
 * Checks how the unit markers of one territory are ordered, laid out, hit by a click and painted.
 * A test takes a space from the scene and makes markers, which join that space's stack as they are
 * made. It then either has the space lay them out and reads the placed order and the locations, or
 * gives a marker a location by hand and paints it directly. Painting goes into the scene's
 * overlay, and its pixels are compared with a reference drawn in the test or with the source
 * pictures. A layout must come before any hit test or painting through the space, while painting a
 * marker itself needs only its location.
 */
#include "gui/map/DeployedMarker.h"
#include "gui/map/MarkerStack.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MovedUnitMarker.h"
#include "tests/gui/map/MarkerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using markertest::MarkerScene;

// The numbers are passed on as type and territory ids. The colours are written without alpha, as
// scene.at() returns them; scene.pixels() keeps the alpha, so its values are masked with 0xFFFFFF
// before they are compared with these.
constexpr uint32_t INFANTRY = 1, ARMOUR = 2, COMPLEX = 3, AA_GUN = 5, FIGHTER = 6, TRANSPORT = 10;
constexpr uint32_t ALASKA = 2, PERU = 15;
constexpr uint32_t YELLOW = 0xFFFF00, WHITE = 0xFFFFFF, BAR = 0x000505;

// A pair can be compared and printed by the test macros without further help.
std::pair<int, int> xy(const Location& l)
{
    return {l.x, l.y};
}

// The target defaults to 1, so {AA_GUN} is a gun of target 1 and {FIGHTER, 3} a fighter of target
// 3.
struct Unit {
    uint32_t type;
    uint32_t target = 1;
};

// The framework builds a new fixture for each test, so the scene and the unit ids start afresh and
// no test sees another's markers.
class MarkerStackTest : public ::testing::Test {
protected:
    // The marker enters the stack of the space it is given and leaves it when destroyed, so the
    // space must outlive it. That is why the tests declare the space first.
    std::unique_ptr<MobilizedMarker> make(GameSpace& space, const Unit& unit, uint32_t count = 1, uint32_t moves = 0)
    {
        return std::make_unique<MobilizedMarker>(scene.services, UnitId(++lastUnit), UnitType(unit.type), NationId(1),
            count, moves, CombatTarget(unit.target), &space);
    }
    // Where each marker stands in the order of the last layout.
    static std::vector<size_t> placing(const GameSpace& space, const std::vector<std::unique_ptr<MobilizedMarker>>& markers)
    {
        // The result holds indices in the order of making: {2, 0, 1} means that the third marker
        // made stands first. A marker that was not placed leaves the result shorter, so the
        // comparison fails on it too.
        std::vector<size_t> order;
        for (const UnitMarker* placed : space.getMarkers().getPlaced())
            for (size_t i = 0; i < markers.size(); ++i)
                if (markers[i].get() == placed)
                    order.push_back(i);
        return order;
    }
    // A marker alone, its corner at (20, 20), painted over the ground.
    template <class Marker>
    void paintAlone(const Marker& marker)
    {
        // The ground is filled anew so that nothing of an earlier painting shows through. The
        // caller must have set the location, as nothing here lays the marker out.
        scene.fillGround();
        marker.paint(*scene.overlay);
    }
    // The picture alone at (20, 20) over the ground, as the reference of what a marker adds.
    std::vector<uint32_t> pictureAlone(uint32_t type)
    {
        // The overlay keeps the picture afterwards, so a test can go on drawing its expected image
        // on top of it.
        scene.fillGround();
        scene.overlay->drawImage(scene.picture(type), Location(20, 20));
        return scene.pixels();
    }

    // The width of 240 is also the row length in the tests that index the pixels as y * 240 + x.
    MarkerScene scene{240, 160};
    // Raised before use, so the first marker gets UnitId 2 and later ones get rising, distinct
    // ids.
    uint32_t lastUnit = 1;
};

// The cases hold the units in the order of making and the expected indices. Among the targets 1
// comes first, then 3, then 2. Targets 7 and 0 come after them and rank alike: there the armour
// made first stays ahead of the complex, though by type the complex would lead.
TEST_F(MarkerStackTest, SettledMarkersArePlacedByTargetThenTypeThenAge)
{
    const struct {
        const char* what;
        std::vector<Unit> units;
        std::vector<size_t> placing;
    } cases[] = {
        {"industry, guns, infantry", {{AA_GUN}, {INFANTRY}, {COMPLEX}}, {2, 0, 1}},
        {"target 1, then 3, then 2", {{AA_GUN}, {INFANTRY}, {COMPLEX}, {FIGHTER, 3}, {ARMOUR, 2}}, {2, 0, 1, 3, 4}},
        {"the one made first", {{INFANTRY}, {INFANTRY}}, {0, 1}},
        {"every unit type", {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}}, {2, 3, 4, 0, 1, 5, 6, 7, 10, 9, 8}},
        {"target 7 last, its equals in their order", {{ARMOUR, 7}, {INFANTRY}, {COMPLEX, 7}, {FIGHTER, 0}},
            {1, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        auto space = scene.space(ALASKA);
        std::vector<std::unique_ptr<MobilizedMarker>> markers;
        for (const Unit& unit : c.units)
            markers.push_back(make(*space, unit));
        // Settling also lays the markers out, so the placed order can be read without an update().
        space->settleMarkers();
        EXPECT_EQ(placing(*space, markers), c.placing) << c.what;
        // Destroying a marker takes it out of its space's stack, so the markers go while the space
        // still lives.
        markers.clear();
    }
}

// Infantry and armour settle as {1, 0}. The complex made afterwards is merely appended by
// update(), giving {1, 0, 2}, and moves to the front, where its type belongs, with the next
// settling.
TEST_F(MarkerStackTest, AnArrivalStandsAfterTheSettledMarkersUntilItSettles)
{
    auto space = scene.space(ALASKA);
    std::vector<std::unique_ptr<MobilizedMarker>> markers;
    markers.push_back(make(*space, {ARMOUR}));
    markers.push_back(make(*space, {INFANTRY}));
    space->settleMarkers();
    markers.push_back(make(*space, {COMPLEX}));
    space->update();
    EXPECT_EQ(placing(*space, markers), (std::vector<size_t>{1, 0, 2}));
    space->settleMarkers();
    EXPECT_EQ(placing(*space, markers), (std::vector<size_t>{2, 1, 0}));
}

// Markers beyond the loci stand over the loci again, from the first, each round 6 pixels further
// right and down, so that they stay in their territory; a bar 3 pixels high in pen 24 runs under
// each of them, as wide as its picture, and under none on a locus of its own.
TEST_F(MarkerStackTest, MarkersBeyondTheLociStandOverTheLociAgainEachOverABar)
{
    auto space = scene.space(PERU);
    const MapTransform transform = markertest::showing(markertest::lociOf(PERU)[0], 100, 60);
    const size_t loci = space->getMarkers().getLocusCount();
    // Guards the remainder and the division by loci below, and makes sure that there are
    // neighbouring loci to tell apart.
    ASSERT_GE(loci, 2u);
    std::vector<std::unique_ptr<MobilizedMarker>> markers;
    // Two full rounds and one marker of a third. With 2 loci that is 5 markers, shifted by 0, 0,
    // 6, 6 and 12 pixels.
    for (size_t i = 0; i < 2 * loci + 1; ++i)
        markers.push_back(make(*space, {INFANTRY}));
    // The new transform lays the markers out as well, so no update() is needed before their
    // locations are read.
    space->setTransform(transform);

    const std::vector<Location>& screen = space->getMarkers().getScreenLoci();
    for (size_t i = 0; i < markers.size(); ++i) {
        const Location& locus = screen[i % loci];
        const int shift = 6 * static_cast<int>(i / loci);
        // The 12 is half of the 24-pixel picture, which centres the marker on its locus. Over a
        // locus at (100, 60) the first round's corner is (88, 48) and the second round's is (94,
        // 54).
        EXPECT_EQ(xy(markers[i]->getLocation()), xy(Location(locus.x - 12 + shift, locus.y - 12 + shift))) << i;
    }

    space->paintMarkers(*scene.overlay);
    // The first marker of the second round stands over the first locus again and so must have a
    // bar, in the three rows directly below its picture.
    const Location beyond = markers[loci]->getLocation();
    for (int y = beyond.y + 24; y < beyond.y + 27; ++y)
        for (int x = beyond.x; x < beyond.x + 24; ++x)
            ASSERT_EQ(scene.at(x, y), BAR) << x << ", " << y;
    EXPECT_NE(scene.at(beyond.x + 24, beyond.y + 24), BAR) << "as wide as its picture";
    EXPECT_NE(scene.at(beyond.x, beyond.y + 27), BAR) << "3 pixels high";
    const Location onLocus = markers[0]->getLocation();
    EXPECT_NE(scene.at(onLocus.x, onLocus.y + 24), BAR) << "none under a marker on its own locus";
}

// The second marker is made after the update, so the space holds it but the last layout does not
// know it. The point is taken from an opaque pixel and the marker itself contains it, so a miss
// can come only from the stack.
TEST_F(MarkerStackTest, AMarkerNotYetLaidOutIsNeitherPaintedNorHit)
{
    auto space = scene.space(ALASKA);
    auto placed = make(*space, {INFANTRY});
    space->update();
    auto fresh = make(*space, {ARMOUR});
    fresh->setLocation(Location(150, 100));
    const Location inside = markertest::opaquePoint(*scene.picture(ARMOUR));
    const Location hit(150 + inside.x, 100 + inside.y);
    EXPECT_TRUE(space->holdsMarker(fresh.get()));
    EXPECT_TRUE(fresh->contains(hit));
    EXPECT_EQ(space->findMarkerAt(hit), nullptr);
    space->paintMarkers(*scene.overlay);
    EXPECT_EQ(scene.at(hit.x, hit.y), MarkerScene::GROUND & 0xFFFFFF);
}

TEST_F(MarkerStackTest, TheLastMarkerGoneTheStackIsEmptyAgain)
{
    auto space = scene.space(PERU);
    auto marker = make(*space, {INFANTRY});
    space->update();
    const Location at = marker->getLocation();
    // No update() follows: the marker's end alone must clear it from the stack and from the placed
    // order, or the space would keep a pointer to a destroyed marker.
    marker.reset();
    EXPECT_TRUE(space->getMarkers().isEmpty());
    EXPECT_TRUE(space->getMarkers().getPlaced().empty());
    // The overlay's present content is the reference, whatever it is, since painting an empty
    // stack must leave every pixel alone.
    const std::vector<uint32_t> before = scene.pixels();
    space->paintMarkers(*scene.overlay);
    EXPECT_EQ(scene.pixels(), before);
    EXPECT_EQ(space->findMarkerAt(Location(at.x + 12, at.y + 12)), nullptr);
}

// Where two markers overlap, the one placed first, painted underneath, takes the click.
TEST_F(MarkerStackTest, OfTwoOverlappingMarkersTheOnePlacedFirstTakesTheClick)
{
    auto space = scene.space(ALASKA);
    auto infantry = make(*space, {INFANTRY});
    auto armour = make(*space, {ARMOUR});
    space->update();
    const auto& placed = space->getMarkers().getPlaced();
    ASSERT_EQ(placed.size(), 2u);
    // Taken from the placed order and not from the names, so the test does not depend on which
    // type is placed first.
    UnitMarker* under = placed[0];
    UnitMarker* over = placed[1];
    // Moved after the layout, which is not run again, so the two overlap by 20 by 20 pixels while
    // their order stays.
    over->setLocation(Location(under->getLocation().x + 4, under->getLocation().y + 4));
    int shared = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Location at(under->getLocation().x + 4 + x, under->getLocation().y + 4 + y);
            // Only points that both markers contain can show which one is preferred.
            if (!under->contains(at) || !over->contains(at))
                continue;
            ++shared;
            EXPECT_EQ(space->findMarkerAt(at), under) << x << ", " << y;
        }
    // Without a shared point the loop would have checked nothing and passed.
    EXPECT_GT(shared, 0);
}

TEST_F(MarkerStackTest, AClickOnABlackPixelMissesTheMarker)
{
    auto space = scene.space(ALASKA);
    auto marker = make(*space, {INFANTRY});
    // The pictures outline in near-black; a column of black pixels and a black corner.
    const std::shared_ptr<PrivateImage> picture = PrivateImage::create(*scene.picture(INFANTRY));
    // The alpha is full, so a miss in this column is due to the black colour and not to
    // transparency.
    for (int y = 0; y < 24; ++y)
        picture->getBitMap()->getBitMap()->pixelRow(y)[12] = 0xFF000000;
    marker->setImage(picture);
    space->update();
    const Location corner = marker->getLocation();
    int black = 0, coloured = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // The alpha is masked off, so a pixel with no colour counts as black whether it is
            // opaque or not.
            const bool isBlack = (markertest::pixelOf(*picture, x, y) & 0xFFFFFF) == 0;
            const Location at(corner.x + x, corner.y + y);
            EXPECT_EQ(space->findMarkerAt(at), isBlack ? nullptr : marker.get()) << x << ", " << y;
            (isBlack ? black : coloured) += 1;
        }
    // Both kinds must occur, or one half of the rule would go untested.
    EXPECT_GT(black, 0);
    EXPECT_GT(coloured, 0);
    EXPECT_EQ(space->findMarkerAt(Location(corner.x + 24, corner.y)), nullptr) << "beyond the bounds";
}

TEST_F(MarkerStackTest, ACountAboveOneIsWrittenOnTheBottomEdgeOverItsShadow)
{
    auto space = scene.space(ALASKA);
    auto single = make(*space, {INFANTRY}, 1);
    single->setLocation(Location(20, 20));
    const std::vector<uint32_t> reference = pictureAlone(INFANTRY);
    paintAlone(*single);
    EXPECT_EQ(scene.pixels(), reference) << "a count of 1 draws no number";

    // The count in font 3 (14 high) centred on the bottom edge over its shadow: a ring one pixel
    // round it, so that it reads on Japan's yellow plate too, and a drop to (+2, +2).
    auto pair = make(*space, {INFANTRY}, 2);
    pair->setLocation(Location(20, 20));
    // Called for what it leaves in the overlay: the bare picture, on which the expected count is
    // now drawn.
    pictureAlone(INFANTRY);
    scene.overlay->setFont(*scene.services.getFont(3));
    // The size depends on the current font, so the font is set first. A text 8 wide would start at
    // x = 20 + 16 / 2 = 28, and y is 30, so that 14 rows end at the picture's bottom edge.
    const Size text = scene.overlay->textSize("2");
    const Location at(20 + int(24 - text.width) / 2, 20 + 24 - 14);
    scene.overlay->setPen(*scene.services.getPen(21));
    // The first four offsets make the ring and the last two the drop. The figure is drawn after
    // them all, so the shadow covers no part of it.
    for (const Location offset : {Location(-1, 0), Location(1, 0), Location(0, -1), Location(0, 1), Location(1, 1), Location(2, 2)})
        scene.overlay->drawText("2", Location(at.x + offset.x, at.y + offset.y));
    scene.overlay->setPen(*scene.services.getPen(20));
    scene.overlay->drawText("2", at);
    const std::vector<uint32_t> expected = scene.pixels();
    paintAlone(*pair);
    EXPECT_EQ(scene.pixels(), expected);
    // The reference uses the same pens as the marker, so a wrong colour would be wrong in both.
    // Counting yellow pixels checks the colour itself.
    int yellow = 0;
    for (int y = 20; y < 44; ++y)
        for (int x = 20; x < 44; ++x)
            yellow += scene.at(x, y) == YELLOW;
    EXPECT_GT(yellow, 5) << "in (255, 255, 0)";
}

TEST_F(MarkerStackTest, MovesLeftStandInAWhiteBoxAtTheTopLeft)
{
    auto space = scene.space(ALASKA);
    auto none = make(*space, {ARMOUR}, 1, 0);
    none->setLocation(Location(20, 20));
    const std::vector<uint32_t> reference = pictureAlone(ARMOUR);
    paintAlone(*none);
    EXPECT_EQ(scene.pixels(), reference) << "0 moves left: no box";

    auto two = make(*space, {ARMOUR}, 1, 2);
    two->setLocation(Location(20, 20));
    scene.overlay->setFont(*scene.services.getFont(4));
    // One pixel is added on each side of the text. A figure 6 wide gives a box 8 wide, from x = 20
    // to 27, and its 12 rows run from y = 20 to 31.
    const int width = int(scene.overlay->textSize("2").width) + 2;
    paintAlone(*two);
    const int right = 20 + width - 1, bottom = 20 + 12 - 1;
    for (const auto& [x, y] : {std::pair{20, 20}, {right, 20}, {20, bottom}, {right, bottom}})
        EXPECT_EQ(scene.at(x, y), WHITE) << "corner " << x << ", " << y;
    int dark = 0;
    for (int y = 20; y <= bottom; ++y)
        for (int x = 21; x < right; ++x)
            dark += (scene.at(x, y) & 0x808080) == 0;
    EXPECT_GT(dark, 3) << "a black 2 at (+1, 0)";
    // The row below the box and the column to its right must equal the plain picture, which fixes
    // the box's size from outside.
    for (int x = 20; x < 44; ++x)
        EXPECT_EQ(scene.at(x, bottom + 1), reference[size_t((bottom + 1) * 240 + x)] & 0xFFFFFF) << "12 high";
    for (int y = 20; y < 44; ++y)
        EXPECT_EQ(scene.at(right + 1, y), reference[size_t(y * 240 + right + 1)] & 0xFFFFFF) << "tw + 2 wide";
}

TEST_F(MarkerStackTest, CargoPicturesStandInTheBottomCorners)
{
    auto space = scene.space(ALASKA);
    // A second type of 0 stands for no second cargo, and the setter is then not called.
    const struct {
        uint32_t first, second;
    } cases[] = {{INFANTRY, INFANTRY}, {INFANTRY, ARMOUR}, {AA_GUN, 0}};
    for (const auto& c : cases) {
        auto marker = make(*space, {TRANSPORT});
        marker->setLocation(Location(20, 20));
        marker->setFirstCargoImage(UnitType(c.first), NationId(1));
        if (c.second)
            marker->setSecondCargoImage(UnitType(c.second), NationId(1));
        paintAlone(*marker);
        // The comparison uses an opaque pixel of the cargo picture, since elsewhere the transport
        // may show through. The cargo's corners are (20, 32) and (32, 32), 12 pixels below the
        // marker's own.
        const Location left = markertest::opaquePoint(*scene.laded(c.first));
        EXPECT_EQ(scene.at(20 + left.x, 32 + left.y), markertest::pixelOf(*scene.laded(c.first), left.x, left.y) & 0xFFFFFF)
            << c.first << " at the bottom left";
        if (c.second) {
            const Location right = markertest::opaquePoint(*scene.laded(c.second));
            EXPECT_EQ(scene.at(32 + right.x, 32 + right.y),
                markertest::pixelOf(*scene.laded(c.second), right.x, right.y) & 0xFFFFFF)
                << c.second << " at the bottom right";
        }
    }
}

// The cargo pictures fill the lower half of a transport, where its count stands: the count is
// drawn over them, every one of its figures' pixels as on a transport without cargo.
TEST_F(MarkerStackTest, ALoadedTransportsCountShowsOverItsCargo)
{
    auto space = scene.space(ALASKA);
    auto empty = make(*space, {TRANSPORT}, 3);
    auto loaded = make(*space, {TRANSPORT}, 3);
    for (auto* marker : {empty.get(), loaded.get()})
        marker->setLocation(Location(20, 20));
    loaded->setFirstCargoImage(UnitType(INFANTRY), NationId(1));
    loaded->setSecondCargoImage(UnitType(ARMOUR), NationId(1));
    const std::vector<uint32_t> picture = pictureAlone(TRANSPORT);
    paintAlone(*empty);
    const std::vector<uint32_t> counted = scene.pixels();
    paintAlone(*loaded);
    const std::vector<uint32_t> shown = scene.pixels();
    int figures = 0;
    for (size_t i = 0; i < counted.size(); ++i) {
        // A pixel belongs to the figures if the count changed it and it is now yellow. Yellow
        // already in the transport's picture and the count's shadow are left out.
        if (counted[i] == picture[i] || (counted[i] & 0xFFFFFF) != YELLOW)
            continue;
        ++figures;
        EXPECT_EQ(shown[i] & 0xFFFFFF, YELLOW) << "a pixel of the count at " << i % 240 << "," << i / 240;
    }
    EXPECT_GT(figures, 5);
}

// Both markers share one picture and one location and are painted one at a time. The selected one
// goes first, so a change it made to the shared picture would show in the other.
TEST_F(MarkerStackTest, ASelectedMarkerIsDrawnBrighterAndItsPictureStaysShared)
{
    auto space = scene.space(ALASKA);
    auto selected = make(*space, {TRANSPORT});
    auto other = make(*space, {TRANSPORT});
    for (auto* marker : {selected.get(), other.get()}) {
        marker->setLocation(Location(20, 20));
        marker->setFirstCargoImage(UnitType(INFANTRY), NationId(1));
        marker->setSecondCargoImage(UnitType(ARMOUR), NationId(1));
    }
    selected->setSelected(true);
    // The shared picture, with a pixel (128, 240, 160) above the cargo.
    const std::shared_ptr<PrivateImage> transport = PrivateImage::create(*scene.picture(TRANSPORT));
    const Location p = markertest::opaquePoint(*transport, 4);
    // The cargo pictures start at row 12 and would cover a pixel further down.
    ASSERT_LT(p.y, 12) << "above the cargo";
    transport->getBitMap()->getBitMap()->pixelRow(p.y)[p.x] = 0xFF80F0A0;
    selected->setImage(transport);
    other->setImage(transport);
    const auto infantry = scene.laded(INFANTRY);
    const auto armour = scene.laded(ARMOUR);
    const Location i = markertest::opaquePoint(*infantry);
    const Location a = markertest::opaquePoint(*armour);
    const uint32_t original = 0xFF80F0A0;
    const struct {
        const char* what;
        UnitMarker* marker;
        uint32_t amount;
    } cases[] = {{"selected", selected.get(), 70}, {"the same unit, not selected", other.get(), 0}};
    for (const auto& c : cases) {
        paintAlone(*c.marker);
        // Each channel gains 70 and stops at 255: 128 becomes 198 (C6), 240 would be 310 and
        // becomes 255 (FF), and 160 becomes 230 (E6).
        EXPECT_EQ(scene.at(20 + p.x, 20 + p.y), c.amount ? 0xC6FFE6u : 0x80F0A0u) << c.what;
        EXPECT_EQ(scene.at(20 + i.x, 32 + i.y), markertest::brightened(markertest::pixelOf(*infantry, i.x, i.y), c.amount))
            << c.what << ": first cargo";
        EXPECT_EQ(scene.at(32 + a.x, 32 + a.y), markertest::brightened(markertest::pixelOf(*armour, a.x, a.y), c.amount))
            << c.what << ": second cargo";
    }
    EXPECT_EQ(markertest::pixelOf(*transport, p.x, p.y), original) << "the shared picture is unchanged";

    // The same picture and cargo on a moved marker: selection brightens the unit by the same
    // amount but leaves the cargo's pixel as it is in its picture.
    MovedUnitMarker moved(scene.services, UnitType(TRANSPORT), NationId(1), 1, CombatTarget(1), space.get());
    moved.setImage(transport);
    moved.setLocation(Location(20, 20));
    moved.setFirstCargoImage(UnitType(INFANTRY), NationId(1));
    moved.setSelected(true);
    paintAlone(moved);
    EXPECT_EQ(scene.at(20 + p.x, 20 + p.y), 0xC6FFE6u) << "a moved marker's unit";
    EXPECT_EQ(scene.at(20 + i.x, 32 + i.y), markertest::pixelOf(*infantry, i.x, i.y) & 0xFFFFFF)
        << "a moved marker's cargo is never brightened";
}

// Every pixel of the rectangle's edge in the colour.
void expectFrame(const MarkerScene& scene, const Rectangle& r, uint32_t colour, const char* what)
{
    // The right and bottom edges belong to the rectangle, hence the <= in both loops.
    for (int x = r.left; x <= r.right; ++x) {
        EXPECT_EQ(scene.at(x, r.top), colour) << what << " top " << x;
        EXPECT_EQ(scene.at(x, r.bottom), colour) << what << " bottom " << x;
    }
    for (int y = r.top; y <= r.bottom; ++y) {
        EXPECT_EQ(scene.at(r.left, y), colour) << what << " left " << y;
        EXPECT_EQ(scene.at(r.right, y), colour) << what << " right " << y;
    }
}

TEST_F(MarkerStackTest, FramesAreDrawnLastOverCargoAndCount)
{
    auto space = scene.space(ALASKA);
    // The moves box, both cargo pictures and the count of 12 all lie at the marker's edges, so an
    // unbroken frame is possible only if it is drawn after them.
    auto outlined = make(*space, {TRANSPORT}, 12, 3);
    outlined->setLocation(Location(20, 20));
    outlined->setFirstCargoImage(UnitType(INFANTRY), NationId(1));
    outlined->setSecondCargoImage(UnitType(INFANTRY), NationId(1));
    outlined->setOutlined(true);
    paintAlone(*outlined);
    expectFrame(scene, outlined->getBounds(), YELLOW, "mobilized");

    // A deployed marker has its white frame without setOutlined().
    DeployedMarker deployed(scene.services, UnitType(INFANTRY), NationId(4), 2, CombatTarget(1), space.get());
    deployed.setLocation(Location(20, 20));
    paintAlone(deployed);
    expectFrame(scene, deployed.getBounds(), WHITE, "deployed");
}

// Nothing is written outside the overlay, however far a marker lies beyond it: the sanitizers
// watch the bitmap's ends, and nothing wraps onto another row.
TEST_F(MarkerStackTest, MarkersPartlyOrWhollyOutsideTheOverlayAreClipped)
{
    auto space = scene.space(PERU);
    // Count, moves, two cargoes, outline and selection together bring each kind of drawing to the
    // overlay's edge.
    auto corner = make(*space, {TRANSPORT}, 25, 4);
    corner->setFirstCargoImage(UnitType(INFANTRY), NationId(1));
    corner->setSecondCargoImage(UnitType(ARMOUR), NationId(1));
    corner->setOutlined(true);
    corner->setSelected(true);
    scene.fillGround();
    const std::vector<uint32_t> ground = scene.pixels();
    // Column 240 and row 160 are the first ones outside, so two of the places miss the overlay by
    // a single pixel. The ground is not refilled in between, as each painting must leave it
    // untouched.
    for (const Location& at : {Location(-30, -30), Location(240, 40), Location(-100000, 70000), Location(40, 160)}) {
        corner->setLocation(at);
        corner->paint(*scene.overlay);
        EXPECT_EQ(scene.pixels(), ground) << "wholly outside at " << at.x << ", " << at.y;
    }
    corner->setLocation(Location(-10, -10));
    corner->paint(*scene.overlay);
    // From -10 the 24 columns reach x = 13, the frame's right edge.
    EXPECT_EQ(scene.at(13, 0), YELLOW) << "the part inside is drawn";
    // In a bitmap without gaps between rows, column -1 of row 2 would be written here, at the end
    // of row 1.
    EXPECT_EQ(scene.at(239, 1), MarkerScene::GROUND & 0xFFFFFF) << "nothing wraps to the row's other end";

    // Markers on every locus and over them again, the first locus near the right edge: the
    // overlay shows what a wider one shows of them, and the bar under the marker over the first
    // locus runs to the edge.
    const MapTransform transform = markertest::showing(markertest::lociOf(PERU)[0], 230, 120);
    const size_t loci = space->getMarkers().getLocusCount();
    std::vector<std::unique_ptr<MobilizedMarker>> stack;
    // The transport made above is still in the space and is the one added to the size, so the
    // stack comes to 2 * loci markers, two for each locus.
    while (stack.size() + 1 < 2 * loci)
        stack.push_back(make(*space, {INFANTRY}, 10, 1));
    space->setTransform(transform);
    // The marker must cross the right edge, or the comparison below would show nothing about
    // clipping.
    ASSERT_GT(stack[loci]->getLocation().x + 24, 240);
    test::CanvasScene wideScene(640, 160);
    // Both overlays use the same colour map, so a pen gives the same colour on each.
    wideScene.window->setColorMap(&scene.scene.colours);
    OverlayCanvas wide(wideScene.area());
    for (auto* overlay : {scene.overlay.get(), &wide}) {
        display::BitMap& bitMap = *overlay->getBitMap().getBitMap();
        // Each overlay is filled over its own full width, so the two start alike in the 240
        // columns they share.
        for (int y = 0; y < bitMap.height(); ++y)
            std::fill(bitMap.pixelRow(y), bitMap.pixelRow(y) + bitMap.width(), MarkerScene::GROUND);
        space->paintMarkers(*overlay);
    }
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(scene.at(x, y), wide.getBitMap().getBitMap()->pixelRow(y)[x] & 0xFFFFFF) << x << ", " << y;
    EXPECT_EQ(scene.at(239, stack[loci]->getLocation().y + 24), BAR) << "the bar runs to the edge";
}

} // namespace
