/*
 * Drives a map scene with move views and checks the lines, markers, size handle and messages that
 * come out. A test builds a view with the add, update or remove helpers and hands it to the map;
 * drawing the scene then works out the paths, and the polylines are read back from the map's
 * overlay in drawing order. The move id in a view ties later updates, joins and removals to the
 * move first added, so an add has to come before them. Clicks go through the scene or straight to
 * the move layer, and a recorder subscribed under the map's address collects what they post.
 * Points of moves are read after a draw, since that is when they are computed.
 */
#include "client/views/RemoveUnitRequest.h"
#include "gui/map/ChangeMoveSizeMessage.h"
#include "gui/map/EndMoveMessage.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveChosenMessage.h"
#include "gui/map/MarkerMoveLayer.h"
#include "gui/map/MarkerUnladedMove.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MoveSizeHandle.h"
#include "gui/map/MovedUnitMarker.h"
#include "tests/gui/map/MoveViewsTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace movetest;
using markertest::MapScene;
using markertest::readView;
using markertest::Stack;

// Unit types as the views and the scene carry them; the scene lists a territory, a unit id and
// then one of these for a unit.
constexpr uint32_t INFANTRY = 1, ARMOUR = 2, TRANSPORT = 10;
// Territories whose loci lie well inside the gadget at the start viewport.
constexpr uint32_t FIRST = 3, SECOND = 9, THIRD = 33, FOURTH = 35;
// Two edge territories on the two sides of the wrap.
constexpr uint32_t WEST_CANADA = 123, NORTH_WEST_SEA = 66;
// The shift in map units that carries a point to its place across the wrap. The wrap test first
// asserts that it is the whole part of the map box's width.
constexpr double WRAP = 16.0;

// The move messages posted under the map's key; an optional action runs inside the post.
class MoveRecorder {
public:
    // The key is the map's address, so only messages published under this map arrive. The map has
    // to exist already; the fixture's map outlives a recorder made in a test body.
    explicit MoveRecorder(const GameMap* key)
        : m_key(key)
    {
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &MoveRecorder::chosen));
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &MoveRecorder::size));
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &MoveRecorder::end));
    }
    // Removes the same three subscriptions, described by the same object and method. One added to
    // the constructor needs its counterpart here, or the messenger would keep calling a recorder
    // that is gone.
    ~MoveRecorder()
    {
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &MoveRecorder::chosen));
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &MoveRecorder::size));
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &MoveRecorder::end));
    }
    // A copy would have no subscriptions of its own, yet its destructor would try to remove some.
    MoveRecorder(const MoveRecorder&) = delete;
    MoveRecorder& operator=(const MoveRecorder&) = delete;

    // Empties what was recorded but keeps onChosen, so one recorder can serve several clicks in a
    // test.
    void clear()
    {
        chosenMoves.clear();
        sizeChanges.clear();
        ends = 0;
    }
    bool none() const { return chosenMoves.empty() && sizeChanges.empty() && ends == 0; }

    std::vector<uint32_t> chosenMoves;
    std::vector<int32_t> sizeChanges;
    int ends = 0;
    // Runs while the post is still under way, after the move's id has been stored. It may
    // therefore remove the very move the message points to.
    std::function<void()> onChosen;

private:
    void chosen(const MarkerMoveChosenMessage& message, PublisherKey)
    {
        // The id is copied before the action runs. After onChosen the move may be gone, so nothing
        // may read the message's move below this point.
        chosenMoves.push_back(message.getMove()->getUnitMoveId().value());
        if (onChosen)
            onChosen();
    }
    void size(const ChangeMoveSizeMessage& message, PublisherKey) { sizeChanges.push_back(message.getValue()); }
    void end(const EndMoveMessage&, PublisherKey) { ++ends; }

    const GameMap* m_key;
};

class GameMapMovesTest : public ::testing::Test {
protected:
    GameMap& map() { return *scene.map; }
    MarkerMoveLayer& layer() { return scene.map->getMoveLayer(); }
    // Looks the move up at each call, so no test here has to hold a reference across a removal.
    MarkerMove& move(uint32_t id) { return map().findMove(UnitMoveId(id)); }
    // The order of the lines is the order of drawing: the last one lies on top.
    std::vector<QueuedLine> render()
    {
        scene.draw();
        return queuedLines(*map().getOverlay());
    }
    Location toScreen(const Point2D& p) const { return scene.map->getTransform().toScreen(p); }
    Point2D centreOf(const UnitMarker& marker) const { return markerCentre(marker, scene.map->getTransform()); }
    // A point on an opaque pixel of the marker.
    static Location pointOn(const UnitMarker& marker)
    {
        // The opaque point comes in the image's own pixels, so the marker's location is added to
        // reach the same pixel on the map. A point on a transparent pixel might miss the marker.
        const Location inside = markertest::opaquePoint(*marker.getImage(), 4);
        return Location(marker.getLocation().x + inside.x, marker.getLocation().y + inside.y);
    }
    // A finished territory move of unit from its start through path to its last territory.
    void finishOnTerritory(uint32_t id, uint32_t unit, const std::vector<uint32_t>& path)
    {
        // Target kind 1 is a territory; 2 stands for a unit and 3 for another move. The path must
        // not be empty, as its last entry names the target, and the move must have been added as a
        // non-combat move before.
        map().updateNonCombatMove(updateNonCombat({{id, unit, path, true, 1}, 0, path.back()}));
    }

    // Units 10 and 15 share FIRST, which gives tests two stacks that start in one territory.
    MapScene scene{{{FIRST, 10, INFANTRY}, {SECOND, 11, ARMOUR}, {THIRD, 12, TRANSPORT}, {FOURTH, 14, INFANTRY},
        {WEST_CANADA, 13, INFANTRY}, {FIRST, 15, ARMOUR}}};
};

// Builds up to three moves and reads the lines after each step. Colour tells open from finished,
// the dash tells a joined move, and the place in the list tells what is drawn over what.
TEST_F(GameMapMovesTest, EachKindOfMoveIsQueuedWithItsPenAndDash)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    auto lines = render();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rgb, OPEN_RGB);
    EXPECT_FALSE(lines[0].dashed);
    EXPECT_EQ(lines[0].points.size(), 2u);

    // The add only opens the move at SECOND; the update that follows gives it FOURTH as its target
    // and so makes the destination marker.
    map().addNonCombatMove(addNonCombat({2, 11, {SECOND}}));
    finishOnTerritory(2, 11, {SECOND, FOURTH});
    ASSERT_NE(move(2).getTargetMarker(), nullptr);
    EXPECT_EQ(move(2).getTargetMarker()->getGameSpace(), &map().getGameSpace(TerritoryId(FOURTH)));
    lines = render();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rgb, FINISHED_RGB) << "a finished move first, the open one above it";
    EXPECT_FALSE(lines[0].dashed);
    // A finished line ends at the middle of the marker that stands in the target, not simply at
    // the territory's centroid.
    EXPECT_EQ(lines[0].points.back(), centreOf(*move(2).getTargetMarker()));
    EXPECT_EQ(lines[1].rgb, OPEN_RGB);

    // The numbers after the path read: closed, target kind 3, move 1, step 1. Steps count from 0,
    // so step 1 of a path from FIRST to SECOND is SECOND.
    map().addCombatMove(addCombat({3, 14, {FOURTH, SECOND}, true, 3, 1, 1}));
    lines = render();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rgb, OPEN_RGB) << "joined to an open move";
    EXPECT_TRUE(lines[1].dashed);
    EXPECT_EQ(lines[1].points.back(), lines[2].points.back()) << "it ends on the open move's step 1";

    // Closing move 1 recolours the joined line as well, as that takes its colour from the move it
    // ends on. With no open move left, the dashed line is now the last.
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}, true, 1}, 0, SECOND}));
    lines = render();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rgb, FINISHED_RGB);
    EXPECT_TRUE(lines[2].dashed) << "joined to a move that is finished now";
    EXPECT_EQ(lines[0].rgb, FINISHED_RGB);
    EXPECT_FALSE(lines[0].dashed);
}

// The lines lie over the markers: a finished move's line leaves the middle of its unit's marker
// and hides what the marker shows beside it.
TEST_F(GameMapMovesTest, MoveLinesAreDrawnOverTheMarkers)
{
    const MobilizedMarker& start = map().findMarker(UnitId(10));
    map().addNonCombatMove(addNonCombat({1, 10, {FIRST}}));
    finishOnTerritory(1, 10, {FIRST, SECOND});
    // The pixel read below must differ by the line alone, so the marker may not be drawn selected
    // in the first picture and plain in the second.
    ASSERT_FALSE(start.isSelected());
    const auto lines = render();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.front(), centreOf(start));
    // Four pixels along the line from its start, on the marker.
    const Location from = toScreen(lines[0].points.front()), to = toScreen(lines[0].points.back());
    // Scales the direction of the line to four pixels and rounds each axis. A line running 30
    // right and 40 down has length 50, so the point lies lround(2.4) = 2 right and lround(3.2) = 3
    // down from the start.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const Location beside(from.x + static_cast<int>(std::lround(4 * (to.x - from.x) / length)),
        from.y + static_cast<int>(std::lround(4 * (to.y - from.y) / length)));
    ASSERT_TRUE(start.contains(beside));
    // Read before the removal, since the next draw replaces the pixel. The same pixel afterwards
    // shows the marker without the line.
    const uint32_t covered = scene.shownAt(beside.x, beside.y);
    map().removeUnitMove(removeMove(1));
    scene.draw();
    EXPECT_NE(covered, scene.shownAt(beside.x, beside.y)) << "the marker alone";
}

// The four moves arrive with target kinds 0, 3, 1 and 2. Computing the paths reorders them to 0,
// 1, 3, 2: a joined move takes its end from a step of another move, so it comes after the open and
// the territory moves.
TEST_F(GameMapMovesTest, PathsAreComputedByTargetKindAndOpenMovesDrawnLast)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    map().addCombatMove(addCombat({2, 14, {FOURTH, SECOND}, true, 3, 1, 1}));
    map().addNonCombatMove(addNonCombat({3, 11, {SECOND}}));
    finishOnTerritory(3, 11, {SECOND, FOURTH});
    map().addNonCombatMove(addNonCombat({4, 15, {FIRST}}));
    map().updateNonCombatMove(updateNonCombat({{4, 15, {FIRST, SECOND}, true, 2}, 0, 0, 11}));
    // Reads the list anew at each call, which lets the test see the order once after the computing
    // and once after the drawing.
    const auto kinds = [this] {
        std::vector<uint32_t> all;
        for (const auto& m : layer().getMoves())
            all.push_back(m->getTargetKind());
        return all;
    };
    layer().updatePaths(map().getTransform());
    EXPECT_EQ(kinds(), (std::vector<uint32_t>{0, 1, 3, 2}));
    // The draw moves the open move from the front to the back, so that its line lies over the
    // others.
    scene.draw();
    EXPECT_EQ(kinds().back(), 0u) << "the open move is drawn last";
    const auto lines = queuedLines(*map().getOverlay());
    EXPECT_EQ(lines.back().rgb, OPEN_RGB);
    EXPECT_FALSE(lines.back().dashed);
}

TEST_F(GameMapMovesTest, UnloadedCargoGetsADashedFinishedLineToItsMarker)
{
    map().addNonCombatMove(addNonCombat({1, 12, {THIRD}}));
    // The carrier goes from THIRD to FOURTH and puts one infantry ashore in SECOND. That gives two
    // lines: the carrier's own, and one from the carrier's end to the marker of the cargo.
    map().updateNonCombatMove(
        updateNonCombat({{1, 12, {THIRD, FOURTH}, true, 1}, 0, FOURTH, 0, SECOND, 0, {{INFANTRY, 1, 1}}}));
    const auto lines = render();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rgb, FINISHED_RGB);
    EXPECT_FALSE(lines[0].dashed);
    EXPECT_EQ(lines[1].rgb, FINISHED_RGB);
    EXPECT_TRUE(lines[1].dashed);
    ASSERT_EQ(lines[1].points.size(), 2u);
    EXPECT_EQ(lines[1].points.front(), lines[0].points.back()) << "from the carrying move's end";
    const auto& placed = map().getGameSpace(TerritoryId(SECOND)).getMarkers().getPlaced();
    // Unit 11 has its own marker in SECOND, so the marker made for the cargo is told apart by its
    // type.
    const auto cargo = std::find_if(placed.begin(), placed.end(),
        [](const UnitMarker* m) { return dynamic_cast<const MovedUnitMarker*>(m) != nullptr; });
    ASSERT_NE(cargo, placed.end());
    EXPECT_EQ(lines[1].points.back(), centreOf(**cargo));
}

// The same stretch is queued twice, 16 units apart, so that both ends of the board show their part
// of it. With a start at x = 15.5 and an end at 0.5, the first polyline runs from 15.5 to 16.5 and
// the second from -0.5 to 0.5.
TEST_F(GameMapMovesTest, AMoveAcrossTheWrapIsSplitIntoTwoPolylines)
{
    ASSERT_EQ(map().getGameSpace(TerritoryId(WEST_CANADA)).getEdgeSide(), 1);
    ASSERT_EQ(map().getGameSpace(TerritoryId(NORTH_WEST_SEA)).getEdgeSide(), 2);
    ASSERT_EQ(std::trunc(map().getMapBox().getWidth()), WRAP);
    map().addCombatMove(addCombat({1, 13, {WEST_CANADA, NORTH_WEST_SEA}}));
    const auto lines = render();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    ASSERT_EQ(lines[1].points.size(), 2u);
    const Point2D from = lines[0].points[0];
    const Point2D to = lines[1].points[1];
    EXPECT_EQ(lines[0].points[1], Point2D(to.x + WRAP, to.y));
    EXPECT_EQ(lines[1].points[0], Point2D(from.x - WRAP, from.y));
    const Point2D* nearest = map().getGameSpace(TerritoryId(NORTH_WEST_SEA)).nearestCentroid(&lines[0].points[1]);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(to, *nearest) << "the centroid nearest the start seen across the wrap";
}

// Four territories are sent, but an open non-combat add keeps just the start as its single step. A
// queued entry of one point is accepted, as it draws no line.
TEST_F(GameMapMovesTest, AnOpenNonCombatAddSelectsItsStartAndDrawsNoLine)
{
    map().addNonCombatMove(addNonCombat({1, 10, {FIRST, SECOND, THIRD, FOURTH}}));
    EXPECT_TRUE(map().findMarker(UnitId(10)).isSelected());
    EXPECT_EQ(move(1).getStepCount(), 1u);
    for (const QueuedLine& line : render())
        EXPECT_LE(line.points.size(), 1u);
}

// Once a move has a target, of any kind, its start marker is no longer drawn selected.
TEST_F(GameMapMovesTest, AMoveWithATargetNoLongerSelectsItsStart)
{
    const auto selected = [this](uint32_t unit) { return map().findMarker(UnitId(unit)).isSelected(); };
    map().addNonCombatMove(addNonCombat({1, 10, {FIRST}}));
    map().addCombatMove(addCombat({2, 14, {FOURTH}}));
    map().addCombatMove(addCombat({3, 15, {FIRST, THIRD}}));
    // All three must be selected at first; otherwise the checks below could pass without the
    // targets having done anything.
    ASSERT_TRUE(selected(10) && selected(14) && selected(15));
    finishOnTerritory(1, 10, {FIRST, SECOND});
    EXPECT_FALSE(selected(10)) << "a territory";
    map().updateCombatMove(updateCombat({{2, 14, {FOURTH, THIRD}, true, 2}, 1, THIRD, 12}));
    EXPECT_FALSE(selected(14)) << "a unit";
    // This move arrives with its target already set, here step 1 of move 3, so the add alone must
    // leave unit 11 unselected.
    map().addCombatMove(addCombat({4, 11, {SECOND, THIRD}, true, 3, 3, 1}));
    EXPECT_FALSE(selected(11)) << "a move";
    EXPECT_TRUE(selected(15)) << "an open move keeps its start selected";
}

TEST_F(GameMapMovesTest, AClosedCombatUpdateUnloadsBeforeItsTargetMarkerShowsTheLadedCargo)
{
    map().addCombatMove(addCombat({1, 12, {THIRD}}));
    map().updateCombatMove(updateCombat({{1, 12, {THIRD, FOURTH}, true, 1}, 1, FOURTH, 0, SECOND, 1, TRANSPORT,
        {{INFANTRY, 1, 1}, {ARMOUR, 1, 1}}, {{INFANTRY, 1, 2}}}));
    // The cast gives null both for no target marker and for one of another type; the assertion
    // catches either.
    const auto* target = dynamic_cast<const MovedUnitMarker*>(move(1).getTargetMarker());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getCombatTarget().value(), 2u);
    EXPECT_EQ(target->getCargo().getFirst(), scene.markers.laded(INFANTRY));
    EXPECT_EQ(target->getCargo().getSecond(), scene.markers.laded(ARMOUR));
    scene.draw();
    const auto& placed = map().getGameSpace(TerritoryId(SECOND)).getMarkers().getPlaced();
    const auto cargo = std::find_if(placed.begin(), placed.end(),
        [](const UnitMarker* m) { return dynamic_cast<const MovedUnitMarker*>(m) != nullptr; });
    ASSERT_NE(cargo, placed.end());
    EXPECT_EQ((*cargo)->getCombatTarget().value(), 1u);
    // Serials grow in the order in which markers are made, so the smaller one belongs to the
    // marker made first.
    EXPECT_LT((*cargo)->getSerial(), target->getSerial()) << "the unloaded cargo is made first";
}

TEST_F(GameMapMovesTest, AChosenPointEndsTheLineUntilATargetIsSet)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    scene.draw();
    const Location clicked = toScreen(queuedLines(*map().getOverlay())[0].points.back());
    // Moved off the line's default end, so that the check below cannot be met by a line that
    // ignores the chosen point.
    const Location chosen(clicked.x + 7, clicked.y - 5);
    map().moveChosenTo(UnitMoveId(1), chosen);
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}}, 0}));
    auto lines = render();
    ASSERT_EQ(lines.size(), 1u);
    // Exact equality holds because the viewport has not moved: both sides come from the same pixel
    // by the same conversion.
    EXPECT_EQ(lines[0].points.back(), map().getTransform().toWorld(chosen));

    // A target outranks the chosen point: from here on the line ends at the destination marker.
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}, true, 1}, 0, SECOND}));
    lines = render();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.back(), centreOf(*move(1).getTargetMarker()));
}

TEST_F(GameMapMovesTest, TheHandleShowsFromAMoveThatCanChangeSizeAndStaysUntilCleared)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    const Location centre(300, 200);
    map().moveChosenTo(UnitMoveId(1), centre);
    const MoveSizeHandle* handle = layer().getHandle();
    ASSERT_NE(handle, nullptr);
    // The last two numbers decide about the handle: 1, 1 keeps it hidden, while 3, 2 below shows
    // it with the first of them, 3, as its text.
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}, false, 0, 0, 0, 1, 1}}));
    EXPECT_FALSE(handle->isShown());
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}, false, 0, 0, 0, 3, 2}}));
    EXPECT_TRUE(handle->isShown());
    EXPECT_EQ(handle->getText(), "3");

    map().removeUnitMove(removeMove(1));
    // The handle does not go with its move. It stays in the layer, and in the picture, until
    // clearMoveHandle is called.
    ASSERT_EQ(layer().getHandle(), handle);
    scene.draw();
    // A pixel about 20 pixels from the centre, still on the disc but well away from the number in
    // its middle.
    const uint32_t withHandle = scene.shownAt(centre.x - 14, centre.y - 14);
    map().clearMoveHandle();
    EXPECT_EQ(layer().getHandle(), nullptr);
    scene.draw();
    EXPECT_NE(scene.shownAt(centre.x - 14, centre.y - 14), withHandle) << "the disc was still drawn";
}

TEST_F(GameMapMovesTest, ClicksOnAShownHandlePostByTheirPart)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    const Location centre(300, 200);
    map().moveChosenTo(UnitMoveId(1), centre);
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}, false, 0, 0, 0, 2, 3}}));
    scene.draw();
    MoveRecorder recorder(scene.map.get());
    // Offsets from the handle's centre with the posts expected there. The middle takes the click
    // and posts nothing, the lower part ends the move, the left part adds one and the right part
    // takes one off.
    const struct {
        int dx, dy;
        int ends;
        std::vector<int32_t> sizes;
    } cases[] = {
        {0, 0, 0, {}},
        {0, -5, 0, {}},
        {0, 8, 1, {}},
        {-10, 0, 0, {+1}},
        {10, 0, 0, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        recorder.clear();
        // True even where nothing is posted: a shown handle uses up the click, so the moves under
        // it do not get it.
        EXPECT_TRUE(layer().handleClick(Location(centre.x + c.dx, centre.y + c.dy)));
        EXPECT_EQ(recorder.ends, c.ends);
        EXPECT_EQ(recorder.sizeChanges, c.sizes);
        EXPECT_TRUE(recorder.chosenMoves.empty());
    }
}

TEST_F(GameMapMovesTest, AHiddenHandleLetsTheClickThroughToTheMoves)
{
    map().addNonCombatMove(addNonCombat({2, 11, {SECOND}}));
    finishOnTerritory(2, 11, {SECOND, FOURTH});
    scene.draw();
    const Location on = pointOn(*move(2).getTargetMarker());
    // The hidden handle is put exactly on the marker, so the click would end at the handle if that
    // took clicks while hidden.
    map().moveChosenTo(UnitMoveId(2), on);
    ASSERT_FALSE(layer().getHandle()->isShown());
    MoveRecorder recorder(scene.map.get());
    scene.click(on);
    EXPECT_EQ(recorder.chosenMoves, std::vector<uint32_t>{2});
}

TEST_F(GameMapMovesTest, WithAnOpenMoveOnlyDestinationMarkersAreHit)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    map().addNonCombatMove(addNonCombat({2, 15, {FIRST}}));
    map().updateNonCombatMove(updateNonCombat({{2, 15, {FIRST, THIRD}, true, 2}, 0, 0, 12}));
    map().addNonCombatMove(addNonCombat({3, 11, {SECOND}}));
    finishOnTerritory(3, 11, {SECOND, FOURTH});
    scene.draw();
    MoveRecorder recorder(scene.map.get());
    // Move 2 ends on unit 12 and has no destination marker of its own to hit. While move 1 is
    // open, the area around such an end does not count.
    scene.click(toScreen(move(2).getStep(1).point));
    EXPECT_TRUE(recorder.chosenMoves.empty()) << "the end of a move onto a unit is not hit";
    scene.click(pointOn(*move(3).getTargetMarker()));
    EXPECT_EQ(recorder.chosenMoves, std::vector<uint32_t>{3});
}

TEST_F(GameMapMovesTest, WithoutAnOpenMoveAUnitMoveIsHitNearItsEnd)
{
    map().addNonCombatMove(addNonCombat({2, 15, {FIRST}}));
    map().updateNonCombatMove(updateNonCombat({{2, 15, {FIRST, THIRD}, true, 2}, 0, 0, 12}));
    scene.draw();
    const Point2D end = move(2).getStep(1).point;
    const Location at = toScreen(end);
    // Along a row of pixels from the end: hit while the squared map distance is at most 0.012.
    for (int dx = 0; dx < 40; ++dx) {
        const Location probe(at.x + dx, at.y);
        const double squared = end.distanceSquared(map().getTransform().toWorld(probe));
        EXPECT_EQ(move(2).hitTest(probe), squared <= 0.012) << dx;
    }
    MoveRecorder recorder(scene.map.get());
    // sqrt(0.0118) is about 0.1086 and sqrt(0.0131) about 0.1145: just inside and just outside the
    // limit, with some room for the rounding to whole pixels.
    scene.click(toScreen(Point2D(end.x + std::sqrt(0.0118), end.y)));
    EXPECT_EQ(recorder.chosenMoves, std::vector<uint32_t>{2});
    recorder.clear();
    scene.click(toScreen(Point2D(end.x + std::sqrt(0.0131), end.y)));
    EXPECT_TRUE(recorder.chosenMoves.empty());
}

// The faults of moves and markers freed under a move; each view sequence draws without reading
// freed memory and without an exception out of the render.
TEST_F(GameMapMovesTest, ATargetMoveRemovedUnderAJoinedMove)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    map().addCombatMove(addCombat({2, 14, {FOURTH, SECOND}, true, 3, 1, 1}));
    // Move 2 still names move 1 as its target. It has to be drawn on as a dashed line without
    // reading the removed move.
    map().removeUnitMove(removeMove(1));
    const auto lines = render();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].dashed);
}

TEST_F(GameMapMovesTest, AStepOnAnotherMovesDestinationMarkerThatIsMadeAnew)
{
    map().addNonCombatMove(addNonCombat({1, 11, {SECOND}}));
    finishOnTerritory(1, 11, {SECOND, FOURTH});
    map().addNonCombatMove(addNonCombat({2, 12, {THIRD}}));
    map().updateNonCombatMove(updateNonCombat({{2, 12, {THIRD, FOURTH}, false, 3, 1}, 1}));
    ASSERT_EQ(move(2).getStepCount(), 2u);
    // Finishing the move again makes its destination marker anew, twice here. Step 1 of move 2
    // must follow the marker standing now, not hold on to the one it was first placed on.
    finishOnTerritory(1, 11, {SECOND, FOURTH});
    finishOnTerritory(1, 11, {SECOND, FOURTH});
    render();
    EXPECT_EQ(move(2).getStep(1).point, centreOf(*move(1).getTargetMarker()));
}

TEST_F(GameMapMovesTest, TheMovingStackRemovedUnderItsMove)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    map().removeUnit(readView<client::RemoveUnitRequest>(element("UnitId", 10)));
    const auto lines = render();
    ASSERT_EQ(lines.size(), 1u);
    const Point2D start = move(1).getStep(0).point;
    const GameSpace& first = map().getGameSpace(TerritoryId(FIRST));
    // The nearest centroid to a point that is itself a centroid is that same point, so the
    // equality holds just when the line starts on one.
    EXPECT_EQ(start, *first.nearestCentroid(&start)) << "drawn at its territory's centroid";
    map().removeUnitMove(removeMove(1));
    EXPECT_TRUE(layer().getMoves().empty());
}

TEST_F(GameMapMovesTest, AJoinedStepBeyondATargetRebuiltShorter)
{
    map().addCombatMove(addCombat({1, 10, {FIRST, SECOND, THIRD, FOURTH}}));
    map().addCombatMove(addCombat({2, 15, {FIRST, THIRD}, true, 3, 1, 3}));
    // Cuts the target from four steps to two while move 2 is still joined to step 3. The drawing
    // falls back to the last step there is, step 1.
    map().updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}}, 0}));
    std::vector<QueuedLine> lines;
    ASSERT_NO_THROW(lines = render());
    EXPECT_EQ(move(2).getStep(1).point, move(1).getStep(1).point) << "it ends on the target's last step";
    // A step out of range is tolerated only when the target shrinks later. An add that names step
    // 5 of a move with two steps is refused at once.
    EXPECT_THROW(map().addCombatMove(addCombat({3, 14, {FOURTH, SECOND}, true, 3, 1, 5})), std::out_of_range);
}

TEST_F(GameMapMovesTest, ASubscriberRemovingTheChosenMoveDuringThePost)
{
    map().addNonCombatMove(addNonCombat({1, 11, {SECOND}}));
    finishOnTerritory(1, 11, {SECOND, FOURTH});
    scene.draw();
    MoveRecorder recorder(scene.map.get());
    // Takes away the move and the handle while the layer is still handling the click. The layer
    // must not touch either after the post, yet still report the click as taken.
    recorder.onChosen = [this] {
        map().removeUnitMove(removeMove(1));
        map().clearMoveHandle();
    };
    EXPECT_TRUE(layer().handleClick(pointOn(*move(1).getTargetMarker())));
    EXPECT_EQ(recorder.chosenMoves, std::vector<uint32_t>{1});
    EXPECT_TRUE(layer().getMoves().empty());
}

// An open move, a finished territory move with its marker, a dashed joined move, an unloaded
// line, a shown handle with "3" and a move split at the wrap.
TEST(MapMovesGolden, EveryKindOfLineAndTheHandle)
{
    MapScene scene({{FIRST, 10, INFANTRY}, {SECOND, 11, ARMOUR}, {THIRD, 12, TRANSPORT}, {FOURTH, 14, INFANTRY},
                       {WEST_CANADA, 13, INFANTRY}},
        1440, 640);
    GameMap& map = *scene.map;
    map.addCombatMove(addCombat({1, 10, {FIRST, SECOND}}));
    map.addNonCombatMove(addNonCombat({2, 11, {SECOND}}));
    map.updateNonCombatMove(updateNonCombat({{2, 11, {SECOND, FOURTH}, true, 1}, 0, FOURTH}));
    map.addCombatMove(addCombat({3, 14, {FOURTH, SECOND}, true, 3, 1, 1}));
    map.addNonCombatMove(addNonCombat({4, 12, {THIRD}}));
    map.updateNonCombatMove(
        updateNonCombat({{4, 12, {THIRD, FIRST}, true, 1}, 0, FIRST, 0, SECOND, 0, {{INFANTRY, 1, 1}}}));
    map.addCombatMove(addCombat({5, 13, {WEST_CANADA, NORTH_WEST_SEA}}));
    // Sets the handle's centre, and with it the end of the open line. The update after it, with 3,
    // 4 at its end, makes the handle visible.
    map.moveChosenTo(UnitMoveId(1), Location(700, 300));
    map.updateCombatMove(updateCombat({{1, 10, {FIRST, SECOND}, false, 0, 0, 0, 3, 4}}));
    scene.draw();
    test::expectMatchesGolden(*scene.markers.scene.window, "map-moves");
}

} // namespace
