/*
 * Opens a map gadget in a window and checks its viewport, clicks, drags and redraws by what ends
 * up in its pixels. Notifications and view changes mostly just mark work; drain() and turn() have
 * it worked off, and only then do pixels and frame counts tell the result. Two states matter
 * throughout: the map being dirty asks for a new frame, while the picture being dirty means the
 * cached territory picture itself must be painted. Several tests change a fill directly on its
 * territory, without the map knowing, to find out whether that cache was used or repainted.
 * Calling open() replaces window and map, so anything tied to the old map must be made again.
 */
#include "tests/gui/map/MapTestSupport.h"

#include "client/views/StartCombatRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "foundation/ids/bad_id.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/CapitalMarker.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/SpaceLabel.h"
#include "gui/render/CapitalLabels.h"
#include "gui/render/MapCanvas.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/testing/FaultPlan.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

using maptest::MapWindow;
using maptest::Placement;

namespace {

// Territory ids of the standard board. The view texts further down write 49 and 3 out as text, so
// they have to change along with these.
constexpr uint32_t ALGERIA = 3;
constexpr uint32_t GERMANY = 49;
constexpr uint32_t JAPAN = 62;

// The change, if there is one, edits a fresh list of the standard territories before the view is
// built from it, so one test's edit does not reach another.
client::OpenViewRequest standardView(const std::function<void(std::vector<maptest::Territory>&)>& change = {})
{
    std::vector<maptest::Territory> territories = maptest::standardTerritories();
    if (change)
        change(territories);
    return maptest::openView(territories);
}

// Every territory chosen on the map, with where.
struct Chosen {
    // The key is the address of this map. After an open() a new Chosen is needed, as the replacing
    // map publishes under its own address.
    explicit Chosen(const GameMap& map)
        : key(&map)
    {
        Messenger::instance().subscribe(key, MessengerSubscription(this, &Chosen::heard));
    }
    ~Chosen() { Messenger::instance().unsubscribe(key, MessengerSubscription(this, &Chosen::heard)); }

    // Copies the id and the location out of the message, so that nothing recorded points into it
    // once the post is over.
    void heard(const GameSpaceChosenMessage& message, PublisherKey)
    {
        spaces.push_back(message.getGameSpace()->getTerritoryId().value());
        locations.push_back(*message.getLocation());
    }

    PublisherKey key;
    std::vector<uint32_t> spaces;
    std::vector<Location> locations;
};

// The standard opening in a map gadget of 900 by 600 pixels, drawn once in full.
class MapTest : public ::testing::Test {
public:
    MapTest() { open(standardView(), {}); }

    void open(const client::OpenViewRequest& view, const Placement& place)
    {
        // Takes the old window and its map down before the new ones are made; the assignment alone
        // would build the new window while the old one still stood.
        m.reset();
        m = std::make_unique<MapWindow>(view, place);
        // The first full redraw is needed here: until it has happened scrolling and dragging do
        // nothing, as a test below shows.
        m->redraw();
    }

    GameMap& map() { return *m->map; }
    const MapTransform& transform() { return m->map->getTransform(); }
    // Worked out from the current viewport at each call, so a rectangle kept from before a scroll
    // or zoom no longer fits.
    Rectangle mapOnScreen() { return transform().toScreen(map().getMapBox()); }
    // Where the board's east end lies, in pixels: scrolling stops with it in the gadget's last
    // column, or in the one before where the truncation toward zero of a negative offset takes
    // a pixel off.
    double rightEnd() { return map().getMapBox().right / transform().getScale() + transform().getOffsetX(); }
    int width() const { return m->place.width; }
    // Sets the scale, wherever that leaves the map.
    void setScale(double scale) { map().zoom(scale - transform().getScale()); }
    // A notification as the toolkit sends it; worked off at the next turn.
    void notify(std::vector<TagItem> tags)
    {
        // The map is cast to its gadget base before it becomes a number, as the address of a base
        // can differ from that of the whole object and the number is read back as the base.
        tags.insert(tags.begin(),
            {ReActionGameMap::MAP_Gadget, reinterpret_cast<uintptr_t>(static_cast<ReActionGadget*>(&map()))});
        // The end mark has to come last, since a tag list carries no length.
        tags.push_back({TAG_DONE, 0});
        // The tags live only as long as this call, yet they are worked off at a later turn, so the
        // map has to take a copy of them.
        map().update(tags.data());
    }
    void dragInput(int x, int y, uint16_t qualifier = ui::IEQUALIFIER_LEFTBUTTON)
    {
        // Sent without a button code, as a movement. The first one starts the drag and gives the
        // point from which the next is measured. The coordinates pass through intptr_t so that
        // negative ones keep their sign.
        notify({{ReActionGameMap::MAP_Kind, ReActionGameMap::KIND_DRAG_INPUT},
            {ReActionGameMap::MAP_Code, ui::IECODE_NOBUTTON}, {ReActionGameMap::MAP_Qualifier, qualifier},
            {ReActionGameMap::MAP_MouseX, static_cast<uintptr_t>(intptr_t{x})},
            {ReActionGameMap::MAP_MouseY, static_cast<uintptr_t>(intptr_t{y})}});
    }
    void wheel(int y)
    {
        // Only the vertical value counts in these tests. One step of -1 takes 0.0005 off the
        // scale.
        notify({{ReActionGameMap::MAP_Kind, ReActionGameMap::KIND_DRAG_WHEEL}, {ReActionGameMap::MAP_WheelX, 0},
            {ReActionGameMap::MAP_WheelY, static_cast<uintptr_t>(intptr_t{y})}});
    }
    void kind(uintptr_t kind) { notify({{ReActionGameMap::MAP_Kind, kind}}); }
    // A pixel of the territory's fill: inside its outline with some room around, and away from
    // its label, value and capital.
    Location fillPixel(uint32_t territory)
    {
        // The answer holds for the current viewport only; after a scroll or a zoom the pixel has
        // to be looked up again.
        const GameSpace& space = map().getGameSpace(TerritoryId(territory));
        const Polygon2D& outline = *space.getPolygon();
        const Rectangle bounds = transform().toScreen(space.getBounds());
        std::vector<Rectangle> covered;
        if (const SpaceLabel* label = space.getLabel())
            covered.push_back(transform().toScreen(label->getBox()));
        if (const CapitalMarker* capital = space.getCapital())
            covered.push_back(transform().toScreen(capital->getBox()));
        const auto free = [&](int x, int y) {
            // The whole square of 9 by 9 pixels around the point must lie inside the outline,
            // which keeps the point clear of the border line.
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    if (!outline.contains(transform().toWorld(Location(x + dx, y + dy))))
                        return false;
            // The margins around label and capital are wide, 30 pixels at the sides and below and
            // 10 above, to leave out what is drawn next to them. A box from 100 to 140 across and
            // 50 to 60 down rules out 70 to 170 and 40 to 90.
            for (const Rectangle& r : covered)
                if (x >= r.left - 30 && x <= r.right + 30 && y >= r.top - 10 && y <= r.bottom + 30)
                    return false;
            return x >= 0 && y >= 0 && x < width() && y < m->place.height;
        };
        // Goes row by row from the top left and takes the first free pixel, so the same viewport
        // gives the same answer.
        for (int y = bounds.top; y <= bounds.bottom; ++y)
            for (int x = bounds.left; x <= bounds.right; ++x)
                if (free(x, y))
                    return Location(x, y);
        // Marks the test as failed but lets it run on with a default location; later failures in
        // that test may only follow from this one.
        ADD_FAILURE() << "no free pixel in " << territory;
        return Location();
    }
    // Gives the colour without its alpha, as rgb() builds it. Values taken straight from a pixel
    // row need the mask 0xFFFFFF before they can be compared with it.
    uint32_t shownAt(const Location& at) const { return m->pixel(at.x, at.y); }
    // The map brought up to date as the Refresh view has it, and what it shows then.
    std::unique_ptr<display::BitMap> show()
    {
        // Asks for a drawing only if something changed. The frame itself is made in the turn, so
        // the picture must be fetched last.
        map().refresh();
        m->drain();
        m->turn();
        return m->shown();
    }
    // A point of the territory's outline on screen, as close to its centroid as that goes.
    Location centreOf(uint32_t territory)
    {
        // A territory may have several centroids. Any fixed point will do to pick one, as long as
        // it is the same at each call.
        const Point2D anywhere;
        return transform().toScreen(*map().getGameSpace(TerritoryId(territory)).nearestCentroid(&anywhere));
    }

    std::unique_ptr<MapWindow> m;
};

TEST_F(MapTest, OpensAtTheStartScaleWithTheBoardAtTheTopLeft)
{
    // At this scale the board is about 16 / 0.0095 = 1684 pixels wide and 1079 high, larger than
    // the gadget both ways, which is why it can be scrolled.
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0095);
    EXPECT_EQ(transform().getOffsetX(), 0);
    EXPECT_EQ(transform().getOffsetY(), 0);
    const Box& box = map().getMapBox();
    EXPECT_DOUBLE_EQ(box.left, 0.0);
    EXPECT_DOUBLE_EQ(box.top, 0.0);
    EXPECT_NEAR(box.right, 16.0, 0.01);
    EXPECT_NEAR(box.bottom, 10.25, 0.01);
    EXPECT_EQ(map().getGadgetRect().getWidth(), 900);
    EXPECT_EQ(map().getGadgetRect().getHeight(), 600);
}

TEST_F(MapTest, TheViewport)
{
    // A row first acts on a newly opened map and then checks the viewport it left.
    struct Case {
        const char* name;
        std::function<void(MapTest&)> act;
        std::function<void(MapTest&)> check;
    };
    const Case cases[] = {
        {"a narrow map is centred and does not scroll",
            [](MapTest& t) {
                // At the largest scale the board is 16 / 0.033 = 485 pixels wide and fits. It then
                // sits at (900 - 485) / 2 = 207, and the scroll by 50 must not move it.
                t.setScale(0.033);
                t.map().scroll(50, 0);
            },
            [](MapTest& t) {
                EXPECT_EQ(t.mapOnScreen().getWidth(), 485);
                EXPECT_EQ(t.transform().getOffsetX(), (900 - 485) / 2);
            }},
        {"scrolling stops at the left end", [](MapTest& t) { t.map().scroll(100, 0); },
            [](MapTest& t) { EXPECT_EQ(t.transform().getOffsetX(), 0); }},
        {"scrolling stops at the right end",
            [](MapTest& t) {
                t.map().scroll(100, 0);
                // Far more than the board is wide, so only the stop decides where it ends up.
                t.map().scroll(-20000, 0);
            },
            [](MapTest& t) { EXPECT_NEAR(t.rightEnd(), 899, 1.0); }},
        {"and moves back again",
            [](MapTest& t) {
                t.map().scroll(-20000, 0);
                // Scrolling back counts from the stop and not from the 20000 asked for: 899 + 30 =
                // 929.
                t.map().scroll(30, 0);
            },
            [](MapTest& t) { EXPECT_NEAR(t.rightEnd(), 929, 1.0); }},
        {"scrolling stops at the bottom", [](MapTest& t) { t.map().scroll(0, -20000); },
            [](MapTest& t) {
                // The same stop for the height: with 600 rows the board's lower end comes to rest
                // at row 599, give or take a pixel.
                EXPECT_NEAR(t.map().getMapBox().bottom / t.transform().getScale() + t.transform().getOffsetY(), 599, 1.0);
            }},
        {"zooming out stops at the largest scale",
            [](MapTest& t) {
                // 0.032 + 0.005 would be 0.037, past the limit, so the scale stays at 0.033.
                t.setScale(0.032);
                t.map().zoom(0.005);
            },
            [](MapTest& t) { EXPECT_DOUBLE_EQ(t.transform().getScale(), 0.033); }},
        {"zooming in stops at the smallest scale",
            [](MapTest& t) {
                // 0.0055 - 0.005 would leave 0.0005, under the limit, so the scale stops at 0.005.
                t.setScale(0.0055);
                t.map().zoom(-0.005);
            },
            [](MapTest& t) { EXPECT_DOUBLE_EQ(t.transform().getScale(), 0.005); }},
        {"zooming through zero takes 1.0, then the largest scale", [](MapTest& t) { t.map().zoom(-1); },
            [](MapTest& t) { EXPECT_DOUBLE_EQ(t.transform().getScale(), 0.033); }},
        {"the edge jump to the right end", [](MapTest& t) { t.map().scrollToEdge(GameMap::RIGHT_END); },
            [](MapTest& t) { EXPECT_EQ(t.mapOnScreen().right, 899); }},
        {"the edge jump to the bottom", [](MapTest& t) { t.map().scrollToEdge(GameMap::BOTTOM); },
            [](MapTest& t) { EXPECT_EQ(t.mapOnScreen().bottom, 599); }},
        {"a gadget made smaller takes the jumps to its new edges",
            [](MapTest& t) {
                t.map().setAttrs({{ui::GA_Width, 600}, {ui::GA_Height, 400}});
                // The redraw comes before the jumps, so that they are reckoned with the new size:
                // the last column is 599 then, not 899.
                t.m->redraw();
                t.map().scrollToEdge(GameMap::RIGHT_END);
                t.map().scrollToEdge(GameMap::BOTTOM);
            },
            [](MapTest& t) {
                EXPECT_EQ(t.mapOnScreen().right, 599);
                EXPECT_EQ(t.mapOnScreen().bottom, 399);
            }},
        {"the edge jumps back to the left end and the top, and no other",
            [](MapTest& t) {
                t.map().scrollToEdge(GameMap::RIGHT_END);
                t.map().scrollToEdge(GameMap::BOTTOM);
                t.map().scrollToEdge(GameMap::LEFT_END);
                t.map().scrollToEdge(GameMap::TOP);
                // No edge has this number. The call must leave the map at the left end and the
                // top, where the jumps before it put it.
                t.map().scrollToEdge(4);
            },
            [](MapTest& t) {
                EXPECT_EQ(t.transform().getOffsetX(), 0);
                EXPECT_EQ(t.transform().getOffsetY(), 0);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A map of its own for each row, as the rows before have scrolled, zoomed or resized
        // theirs.
        open(standardView(), {});
        c.act(*this);
        c.check(*this);
    }
}

TEST_F(MapTest, ZoomingKeepsThePointUnderTheCentre)
{
    // Moves away from the corner first, so that the zoom does not run into the ends of the board,
    // where the stops would shift the point under the centre.
    map().scroll(-400, -200);
    const Location centre(450, 300);
    const Point2D under = transform().toWorld(centre);
    // The map point under column 450 lies 850 pixels from the board's left end and 598 after the
    // zoom, so the offset goes from -400 to about -148. A pixel of difference is allowed for
    // rounding to whole pixels.
    map().zoom(0.004);
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0135);
    const Location moved = transform().toScreen(under);
    EXPECT_LE(std::abs(moved.x - centre.x), 1);
    EXPECT_LE(std::abs(moved.y - centre.y), 1);
}

TEST_F(MapTest, BeforeTheFirstFullRedrawOnlyTheScaleChanges)
{
    // A map without a window and not yet drawn. Scrolls and edge jumps are dropped, as there is no
    // gadget size to reckon with, but the scale can already change.
    GameMap fresh(m->services, standardView());
    fresh.scroll(-50, -50);
    fresh.scrollToEdge(GameMap::RIGHT_END);
    fresh.zoom(0.001);
    EXPECT_EQ(fresh.getTransform().getOffsetX(), 0);
    EXPECT_EQ(fresh.getTransform().getOffsetY(), 0);
    EXPECT_DOUBLE_EQ(fresh.getTransform().getScale(), 0.0105);
    fresh.setDragging(true);
    EXPECT_FALSE(fresh.isDragging()) << "no drag without an overlay";
    EXPECT_EQ(fresh.getFramesShown(), 0u);
}

TEST_F(MapTest, AShiftDragUpZoomsOutAndThePlainDragScrolls)
{
    map().scroll(-400, -200);
    dragInput(300, 300);
    // Ten pixels up with shift held add ten times 0.0005 to the scale: 0.0095 + 0.005 = 0.0145.
    dragInput(300, 290, ui::IEQUALIFIER_LEFTBUTTON | ui::IEQUALIFIER_LSHIFT);
    m->turn();
    EXPECT_TRUE(map().isDragging());
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0145);
    const int x = transform().getOffsetX(), y = transform().getOffsetY();
    // Measured from the last drag point, (300, 290), although shift was held there: 10 to the left
    // and 5 up.
    dragInput(290, 285);
    m->turn();
    EXPECT_EQ(transform().getOffsetX(), x - 10);
    EXPECT_EQ(transform().getOffsetY(), y - 5);
}

TEST_F(MapTest, ADragWithoutARenderDrawsNothingAndLeavesTheViewport)
{
    const uint64_t frames = map().getFramesShown();
    // The preview exists as soon as the drag begins, before any frame. Ending the drag drops it
    // again and leaves the map dirty, so that the next render brings the full picture back.
    map().setDragging(true);
    EXPECT_TRUE(map().hasDragPreview());
    map().setDragging(false);
    EXPECT_FALSE(map().hasDragPreview());
    EXPECT_EQ(map().getFramesShown(), frames);
    EXPECT_TRUE(map().isDirty()) << "the next render is the normal one";
    const auto shown = show();
    EXPECT_EQ(map().getFramesShown(), frames + 1);
    EXPECT_FALSE(map().hasDragPreview());
}

TEST_F(MapTest, TheWheelZoomsOnlyDuringADrag)
{
    // Outside a drag the wheel input is taken and dropped. The same input after the first drag
    // point zooms, and after the end of the drag it is dropped again.
    wheel(-1);
    m->turn();
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0095) << "outside a drag";
    dragInput(300, 300);
    wheel(-1);
    m->turn();
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0090);
    kind(ReActionGameMap::KIND_DRAG_ENDED);
    wheel(-1);
    m->turn();
    EXPECT_FALSE(map().isDragging());
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0090) << "after the drag";
}

TEST_F(MapTest, TheEdgeStripsJumpToTheEndsAndWinOverWhatLiesUnderThem)
{
    Chosen chosen(map());
    struct Case {
        const char* name;
        int x;
        int startX; // the map's offset before the click
        int offsetX;
        size_t chosenSpaces;
    };
    // The offset that puts the board's right end in the last column. With a board about 1684
    // pixels wide that is 899 - 1684 = -785.
    const int rightEnd = width() - 1 - (mapOnScreen().right - mapOnScreen().left);
    // The strips are seven columns wide: 893 to 899 on the right and 0 to 6 on the left. Column
    // 892 is the first that reaches the territory under it.
    const Case cases[] = {
        {"the last column", width() - 1, 0, rightEnd, 0},
        {"the first column of the right strip", width() - 7, 0, rightEnd, 0},
        {"left of the right strip", width() - 8, 0, 0, 1},
        {"the first column", 0, rightEnd, 0, 0},
        {"the last column of the left strip", 6, rightEnd, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen.spaces.clear();
        // A scroll is relative, so the way from the current offset to the wanted start is passed.
        // A row starts at the end opposite to its jump, where the jump shows.
        map().scroll(c.startX - transform().getOffsetX(), 0);
        show();
        ASSERT_EQ(transform().getOffsetX(), c.startX);
        const uint64_t frames = map().getFramesShown();
        // A row with land at both ends of the board.
        map().gadgetUp(ButtonState(), Location(c.x, 150));
        EXPECT_EQ(transform().getOffsetX(), c.offsetX);
        // The choice is posted within the click itself; the full redraw after a jump waits for the
        // turn.
        EXPECT_EQ(chosen.spaces.size(), c.chosenSpaces);
        m->turn();
        EXPECT_EQ(map().getFramesShown(), frames + (c.chosenSpaces ? 0 : 1)) << "a jump redraws in full";
    }
}

TEST_F(MapTest, AClickInAGadgetAwayFromTheWindowsCornerChoosesWhatIsDrawnThere)
{
    // Opened before the recorder is made, since the map it listens to is the new one.
    open(standardView(), {40, 30, 900, 600});
    Chosen chosen(map());
    const Location germany = fillPixel(GERMANY);
    // A click arrives in window pixels and the message carries gadget pixels, so the gadget's
    // corner at (40, 30) is added here and must be gone again in the recorded location.
    map().gadgetUp(ButtonState(), Location(40 + germany.x, 30 + germany.y));
    EXPECT_EQ(chosen.spaces, std::vector<uint32_t>{GERMANY});
    ASSERT_EQ(chosen.locations.size(), 1u);
    EXPECT_EQ(chosen.locations[0].x, germany.x) << "the location in the gadget's pixels";
    EXPECT_EQ(chosen.locations[0].y, germany.y);
    // The strips are found in the gadget's pixels too.
    map().gadgetUp(ButtonState(), Location(40 + 899, 30 + 150));
    EXPECT_EQ(mapOnScreen().right, 899);
    m->turn();
    // Column 892 of the gadget, 932 in the window. A map that forgot the corner would find the
    // click in neither strip nor at the right territory.
    map().gadgetUp(ButtonState(), Location(40 + 892, 30 + 150));
    EXPECT_EQ(chosen.spaces.size(), 2u) << "left of the right strip";
}

TEST_F(MapTest, UpdateViewScrollsThenAddsItsZoomToTheScale)
{
    const auto view = [](int x, int y, int zoom) { return client::UpdateViewRequest(x, y, zoom); };
    map().updateView(view(0, 0, 0));
    EXPECT_EQ(transform().getOffsetX(), 0);
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.0095);
    map().scroll(-50, 0);
    // The offsets of a view add to where the map is: -50 and -10 make -60.
    map().updateView(view(-10, 0, 0));
    EXPECT_EQ(transform().getOffsetX(), -60) << "the map 10 pixels to the left";
    // The zoom of a view is a whole number added to the scale as it is, so 2 gives 2.0095 and ends
    // at the largest scale.
    map().updateView(view(0, 0, 2));
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.033);
    // Set back first, or the check after the next view could not tell a zoom from a scale left
    // unchanged.
    setScale(0.0095);
    map().updateView(view(0, 0, -2));
    EXPECT_DOUBLE_EQ(transform().getScale(), 0.033) << "through zero to 1.0, then the largest scale";
}

TEST_F(MapTest, RedrawRequestsBeforeATurnCostOneFullRedraw)
{
    const uint64_t frames = map().getFramesShown();
    // Requests only mark what is due, so three of them before one turn are met by a single frame.
    kind(ReActionGameMap::KIND_REDRAW);
    kind(ReActionGameMap::KIND_UPDATE);
    kind(ReActionGameMap::KIND_REDRAW);
    m->turn();
    EXPECT_EQ(map().getFramesShown(), frames + 1);
    EXPECT_FALSE(map().isPictureDirty());

    // A list with the gadget but no kind, and then a kind the map does not know. Neither may mark
    // anything as dirty.
    notify({});
    kind(7);
    m->turn();
    EXPECT_EQ(map().getFramesShown(), frames + 1) << "no kind, and an unknown kind, change nothing";
    EXPECT_FALSE(map().isDirty());
}

TEST_F(MapTest, ATagListThatCannotBeCopiedQueuesNothing)
{
    const uint64_t frames = map().getFramesShown();
    {
        // The failure is in force only within this block, so the turn after it runs normally and
        // shows that nothing was left in the queue.
        ui::testing::FaultPlan plan;
        plan.fail("cloneTagItems");
        // The error reaches the caller of update(), before anything is queued.
        EXPECT_THROW(kind(ReActionGameMap::KIND_REDRAW), std::bad_alloc);
    }
    m->turn();
    EXPECT_EQ(map().getFramesShown(), frames);
}

TEST_F(MapTest, RefreshDrawsOnlyWhatChanged)
{
    const uint64_t frames = map().getFramesShown();
    // A refresh with nothing marked costs no frame; the scroll below marks the map and the same
    // three calls then draw once.
    map().refresh();
    m->drain();
    m->turn();
    EXPECT_EQ(map().getFramesShown(), frames) << "nothing changed";
    map().scroll(-10, 0);
    map().refresh();
    m->drain();
    m->turn();
    EXPECT_EQ(map().getFramesShown(), frames + 1);
}

// A drag with the toolkit's own input: presses held for ticks, released.
class DragTest : public MapTest {
protected:
    DragTest()
    {
        // A read-only map takes neither presses nor drags, so it is made to take input first, and
        // the queue is emptied before the first press.
        map().setReadOnly(false);
        m->drain();
    }
    void pressFor(int ticks)
    {
        // The press starts on Germany's fill, so that a click from it names a known territory.
        const Location germany = fillPixel(GERMANY);
        m->moveTo(germany.x, germany.y);
        m->headless.press();
        // The button is still down on return, so release() has to follow. Two ticks still count as
        // a click; with the third the press becomes a drag.
        m->headless.tick(ticks);
        m->drain();
        m->turn();
    }
    void release()
    {
        m->headless.release();
        m->drain();
        m->turn();
    }
};

TEST_F(DragTest, APressHeldForThreeTicksIsADragThatEndsWithoutAClick)
{
    Chosen chosen(map());
    pressFor(3);
    EXPECT_TRUE(map().isDragging());
    EXPECT_TRUE(map().hasDragPreview());
    // Taken while the button is held: after the release the preview is gone and the full picture
    // stands there again.
    test::expectMatchesGolden(*m->shown(), "map-drag-preview");
    const uint64_t frames = map().getFramesShown();
    release();
    EXPECT_FALSE(map().isDragging());
    EXPECT_FALSE(map().hasDragPreview());
    EXPECT_EQ(map().getFramesShown(), frames + 1) << "the full picture again";
    EXPECT_EQ(m->gadgetUps, 0);
    EXPECT_TRUE(chosen.spaces.empty());
}

// During the drag the preview draws the borders where the map shows them, at its viewport: each
// corner of Germany's outline has a black pixel beside it.
TEST_F(DragTest, ThePreviewDrawsTheBordersAtTheViewport)
{
    pressFor(3);
    ASSERT_TRUE(map().hasDragPreview());
    size_t corners = 0;
    for (const Point2D& corner : map().getGameSpace(TerritoryId(GERMANY)).getPolygon()->getPoints()) {
        const Location at = transform().toScreen(corner);
        // Corners whose neighbours would fall outside the gadget are left out, as there is no
        // pixel to read there.
        if (at.x < 1 || at.y < 1 || at.x + 1 >= width() || at.y + 1 >= m->place.height)
            continue;
        ++corners;
        bool black = false;
        // Looks one pixel around the corner, since rounding can put the drawn line beside it. A
        // colour of 0 is black.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                black = black || shownAt(Location(at.x + dx, at.y + dy)) == 0;
        EXPECT_TRUE(black) << at.x << "," << at.y;
    }
    // Without this the test would pass if no corner at all lay in the gadget.
    EXPECT_GT(corners, 0u);
    release();
}

TEST_F(DragTest, APressReleasedAfterTwoTicksIsOneClick)
{
    Chosen chosen(map());
    pressFor(2);
    EXPECT_FALSE(map().isDragging());
    release();
    EXPECT_EQ(m->gadgetUps, 1);
    EXPECT_EQ(chosen.spaces, std::vector<uint32_t>{GERMANY});
}

TEST_F(DragTest, AReadOnlyMapTakesNeitherDragsNorClicks)
{
    Chosen chosen(map());
    map().setReadOnly(true);
    m->drain();
    // A press long enough for a drag and then one short enough for a click: neither may have an
    // effect.
    pressFor(3);
    release();
    pressFor(1);
    release();
    EXPECT_FALSE(map().hasDragPreview());
    EXPECT_EQ(m->gadgetUps, 0);
    EXPECT_TRUE(chosen.spaces.empty());
}

constexpr uint32_t rgb(uint8_t r, uint8_t g, uint8_t b)
{
    // Red sits in the highest of the three bytes: rgb(170, 34, 34) is 0xAA2222. The channels are
    // widened before the shift.
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

TEST_F(MapTest, AnUnknownOwnerInTheOpeningViewShowsAsNeutral)
{
    open(standardView([](auto& territories) {
        for (auto& t : territories)
            if (t.id == ALGERIA)
                t.owner = 9;
    }),
        {});
    // The fill is the same as that of a neutral territory; the view opens instead of being
    // refused.
    EXPECT_EQ(shownAt(fillPixel(ALGERIA)), rgb(255, 248, 202));
}

// The neutral nation and nations a saved game or a remote server may name have no pictures: their
// capital opens without a capital picture, said on the debug output, instead of failing the view.
TEST_F(MapTest, ACapitalOfAnOwnerWithoutPicturesOpensWithoutItsPicture)
{
    for (const uint32_t owner : {3u, 9u}) {
        // The capture starts before the open, because the line is written while the map is being
        // built. It is ended within the same pass, as the test library allows one capture at a
        // time.
        testing::internal::CaptureStderr();
        open(standardView([owner](auto& territories) {
            for (auto& t : territories)
                if (t.id == GERMANY)
                    t.owner = owner;
        }),
            {});
        EXPECT_NE(testing::internal::GetCapturedStderr().find("nation " + std::to_string(owner) + " has no capital picture"),
            std::string::npos);
        // The capital's marker is still there; only its picture is left out.
        ASSERT_NE(map().getGameSpace(TerritoryId(GERMANY)).getCapital(), nullptr) << owner;
        // Where Germany's own capital picture would stand.
        const Rectangle box = transform().toScreen(CapitalLabels::getBox(NationId::GERMANY));
        // Six pixels inside the box where Germany's picture would be drawn. The plain fill there
        // shows that no other nation's picture took its place.
        EXPECT_EQ(shownAt(Location(box.left + 6, box.top + 6)), rgb(255, 248, 202)) << "the neutral fill";
    }
}

TEST_F(MapTest, ACaptureRepaintsOnlyTheTerritorysFill)
{
    const auto before = m->shown();
    const Location germany = fillPixel(GERMANY);
    // Makes sure the pixel starts in the first owner's grey, so that the red below can only come
    // from the capture.
    ASSERT_EQ(shownAt(germany), rgb(119, 119, 119));
    map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(
        "<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"));
    // The view marks the picture at once, but nothing is painted before the turn.
    EXPECT_TRUE(map().isPictureDirty());
    map().refresh();
    m->drain();
    m->turn();
    EXPECT_EQ(shownAt(germany), rgb(170, 34, 34));
    const auto after = m->shown();
    const Rectangle area = transform().toScreen(map().getGameSpace(TerritoryId(GERMANY)).getBounds());
    for (int y = 0; y < after->height(); ++y) {
        for (int x = 0; x < after->width(); ++x) {
            if (before->pixelRow(y)[x] != after->pixelRow(y)[x]) {
                // One pixel around the bounds is allowed for rounding and for the border line; a
                // change further out means too much was painted.
                ASSERT_TRUE(x >= area.left - 1 && x <= area.right + 1 && y >= area.top - 1 && y <= area.bottom + 1)
                    << "a change outside Germany at " << x << "," << y;
            }
        }
    }
}

// A capture paints the picture again only around its territory: a fill changed elsewhere behind
// the map's back shows only once the whole picture is painted.
TEST_F(MapTest, ACaptureIsPaintedOnlyWhereItsTerritoryLies)
{
    const Location algeria = fillPixel(ALGERIA);
    const uint32_t algeriaBefore = shownAt(algeria);
    // The two areas must not overlap, or painting Germany would also paint the part of Algeria the
    // test watches.
    ASSERT_FALSE(map().getGameSpace(TerritoryId(ALGERIA)).getPaintedBounds().intersects(
        map().getGameSpace(TerritoryId(GERMANY)).getPaintedBounds()));
    // Changes the fill on the territory itself, so the map is not told and marks nothing as dirty.
    map().getGameSpace(TerritoryId(ALGERIA)).updateColour(TerritoryType::LAND, NationId::SOVIET_UNION);
    map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(
        "<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"));
    show();
    EXPECT_EQ(shownAt(fillPixel(GERMANY)), rgb(170, 34, 34));
    EXPECT_EQ(shownAt(algeria), algeriaBefore) << "painted only where Germany lies";
    // A scroll by nothing leaves the map in place but sets its viewport again, which makes the
    // cached picture invalid. Later tests force a whole painting in the same way.
    map().scroll(0, 0);
    kind(ReActionGameMap::KIND_UPDATE);
    m->turn();
    EXPECT_NE(shownAt(algeria), algeriaBefore) << "painted in whole once the viewport is set again";
}

// Painted in part, the picture is what a whole painting gives: fills, borders, labels and
// capitals cut at the edge of the part come out as they would whole.
TEST_F(MapTest, CapturesPaintedInPartShowWhatAWholePaintingShows)
{
    // Two captures are gathered before a single drawing, so the partial painting has two separate
    // areas to deal with.
    for (const char* capture : {"<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>",
                                "<TerritoryId>3</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>"})
        map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(capture));
    const auto part = show();
    map().scroll(0, 0);
    kind(ReActionGameMap::KIND_UPDATE);
    m->turn();
    const auto whole = m->shown();
    size_t differing = 0;
    // Whole pixel values are compared, with no allowance, so a seam of one pixel at the edge of a
    // painted part would count.
    for (int y = 0; y < whole->height(); ++y)
        for (int x = 0; x < whole->width(); ++x)
            differing += part->pixelRow(y)[x] != whole->pixelRow(y)[x];
    EXPECT_EQ(differing, 0u);
}

// Batches of views worked off before a present cost one frame, drawn just before it from what the
// last batch left; each batch places the map at once, so that clicks before the present find the
// board where the views left it.
TEST_F(MapTest, BatchesBeforeAPresentDrawOneFrameOfWhatTheyLeft)
{
    const uint64_t frames = map().getFramesShown();
    const auto before = m->shown();
    const auto batch = [this](const std::function<void()>& views) {
        views();
        map().refresh();
        m->drain();
        // Works off the queued views without letting a present happen. The turn() used elsewhere
        // would already draw the frame.
        SystemProcess::instance().wait();
    };
    const auto capture = [this](const char* nation) {
        map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(
            std::string("<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>") + nation
            + "</NationId>"));
    };
    // The owner goes from 1 to 6 and back to 1, with a scroll between. The one frame drawn must
    // show the last state and not the red in between.
    batch([&] { capture("6"); });
    batch([&] { map().scroll(-10, 0); });
    batch([&] { capture("1"); });
    EXPECT_EQ(map().getFramesShown(), frames) << "nothing drawn before the present";
    EXPECT_EQ(test::compareImages(*m->shown(), *before, 0).differentPixels, 0);
    // Taken before the frame is drawn; the equal dump afterwards shows that the batches had
    // already put the map in its final place.
    const std::string placed = map().dump();
    // Now the present happens, and the frame is drawn just ahead of it.
    m->headless.settle();
    EXPECT_EQ(map().getFramesShown(), frames + 1);
    EXPECT_EQ(map().dump(), placed) << "placed before the present as it is drawn";
    EXPECT_EQ(shownAt(fillPixel(GERMANY)), rgb(119, 119, 119)) << "the owner the last batch left";
    const auto batched = m->shown();
    map().scroll(0, 0);
    kind(ReActionGameMap::KIND_UPDATE);
    m->turn();
    EXPECT_EQ(test::compareImages(*m->shown(), *batched, 0).differentPixels, 0) << "as a whole painting shows it";
}

// A frame compares with the gadget's pixels and copies only what it changed: here the fill a
// capture painted again. A pixel far from that is left as it is, until the window draws over the
// gadget and the next frame is copied in whole.
TEST_F(MapTest, AFrameCopiesToTheGadgetOnlyWhatItChanged)
{
    const Location germany = fillPixel(GERMANY), far = fillPixel(ALGERIA);
    const uint32_t owned = shownAt(germany), shown = shownAt(far);
    constexpr uint32_t STRAY = 0x123456;
    // Writes straight into the window's bitmap, past the map, so only a copy over this pixel can
    // remove it. The gadget's corner is added because the bitmap belongs to the whole window.
    m->opened->RPort->bitMap->pixelRow(m->place.top + far.y)[m->place.left + far.x] = 0xFF000000 | STRAY;
    map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(
        "<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"));
    show();
    EXPECT_NE(shownAt(germany), owned) << "the capture shows";
    EXPECT_EQ(shownAt(far), STRAY) << "unchanged by the frame: not copied";
    // This redraw stands for the window having drawn over the gadget. The map can then no longer
    // rely on the pixels there and copies all of them.
    map().redraw();
    m->drain();
    m->turn();
    EXPECT_EQ(shownAt(far), shown) << "the window drew over the gadget: copied in whole";
}

// A window that paints its ground under the map just before a present and has it drawn in full
// (a layout laid out again does so) shows the map in that present, not the ground.
TEST_F(MapTest, AFullRedrawJustBeforeAPresentIsShownInIt)
{
    const auto before = m->shown();
    // Runs at the last moment, after other work is done: it blackens the gadget and then asks for
    // a full redraw. The map must still manage its frame before that same present.
    ui::scheduleBeforePresent([this] {
        display::RastPort& port = *m->opened->RPort;
        port.setAPenColor(0xFF000000);
        port.rectFill(0, 0, static_cast<int16_t>(width() - 1), static_cast<int16_t>(m->place.height - 1));
        map().redraw();
    });
    m->headless.settle();
    const auto screen = m->headless.capture();
    size_t differing = 0;
    // The screen holds the window at its own place, so the window's edges are added. The exclusive
    // or leaves only differing bits, and the mask drops the alpha.
    for (int y = 0; y < before->height(); ++y)
        for (int x = 0; x < before->width(); ++x)
            differing += ((screen->pixelRow(m->opened->TopEdge + y)[m->opened->LeftEdge + x] ^ before->pixelRow(y)[x])
                             & 0xFFFFFF)
                != 0;
    EXPECT_EQ(differing, 0u);
}

// The window lays the map out again at the size it has (the tool bar changed): the territory
// picture on the canvas is shown again as it is, not painted anew. A fill changed behind the
// map's back shows only once the picture is repainted.
TEST_F(MapTest, AFullRedrawAtTheSameSizeKeepsThePicture)
{
    const Location germany = fillPixel(GERMANY);
    ASSERT_EQ(shownAt(germany), rgb(119, 119, 119));
    // The map does not learn of this colour, so the grey below means the cached picture was shown
    // and the red at the end that it was painted again.
    map().getGameSpace(TerritoryId(GERMANY)).updateColour(TerritoryType::LAND, NationId::SOVIET_UNION);
    const uint64_t frames = map().getFramesShown();
    kind(ReActionGameMap::KIND_REDRAW);
    m->turn();
    // A frame is made all the same: a full redraw shows the cached picture again, without painting
    // it.
    EXPECT_EQ(map().getFramesShown(), frames + 1);
    EXPECT_EQ(shownAt(germany), rgb(119, 119, 119)) << "the cached picture";
    map().scroll(0, 0);
    kind(ReActionGameMap::KIND_UPDATE);
    m->turn();
    EXPECT_EQ(shownAt(fillPixel(GERMANY)), rgb(170, 34, 34)) << "painted anew once the viewport is set again";
}

// A gadget of a new size gets canvases of that size, painted anew: its area shows the board as the
// larger gadget showed it there, at the same viewport, away from its edges, where fills and
// borders are cut.
TEST_F(MapTest, AGadgetMadeSmallerShowsTheSameBoardInItsArea)
{
    const auto before = m->shown();
    map().setAttrs({{ui::GA_Width, 600}, {ui::GA_Height, 400}});
    m->redraw();
    ASSERT_EQ(map().getGadgetRect().getWidth(), 600);
    size_t differing = 0;
    // Five columns and rows at the new right and lower edge are left out, where the smaller gadget
    // cuts what the larger one still showed in full.
    for (int y = 0; y < 395; ++y)
        for (int x = 0; x < 595; ++x)
            if (shownAt(Location(x, y)) != (before->pixelRow(y)[x] & 0xFFFFFF))
                ++differing;
    EXPECT_EQ(differing, 0u);
}

// A gadget back at a size it had shows the picture it kept at that size, painted since only where
// a fill changed by a view: a fill changed behind the map's back stays unseen there.
TEST_F(MapTest, AGadgetBackAtItsFormerSizeShowsThePictureItKeptThere)
{
    const Location algeria = fillPixel(ALGERIA);
    const uint32_t algeriaBefore = shownAt(algeria);
    // The hidden change must not reach the picture kept for 900 columns, but has to appear in the
    // one painted from nothing for 890.
    map().getGameSpace(TerritoryId(ALGERIA)).updateColour(TerritoryType::LAND, NationId::SOVIET_UNION);
    map().setAttrs({{ui::GA_Width, 890}, {ui::GA_Height, 600}});
    m->redraw();
    EXPECT_NE(shownAt(algeria), algeriaBefore) << "painted in whole at the new size";
    // Arrives while the other size is in use, so the picture kept for 900 columns has to be
    // brought up to date in Germany's area when it comes back.
    map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(
        "<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"));
    map().setAttrs({{ui::GA_Width, 900}, {ui::GA_Height, 600}});
    m->redraw();
    // The board still starts at the gadget's top left, so the pixel found at the beginning names
    // the same spot.
    EXPECT_EQ(shownAt(algeria), algeriaBefore) << "the picture kept at this size";
    EXPECT_EQ(shownAt(fillPixel(GERMANY)), rgb(170, 34, 34)) << "with the capture made meanwhile";
}

// What leaves the territory picture as it is leaves it cached: an owner the territory already
// has and a territory of another map cost no drawing at all, the end of a battle only the markers
// over the picture.
TEST_F(MapTest, ViewsThatChangeNoFillLeaveThePictureCached)
{
    // Clears what is still due, so that a dirty map below can only come from the views of this
    // test.
    show();
    // The first text names the owner Germany already has, the second a territory this board does
    // not hold. An unknown territory is passed over here, while stopLandBattle throws for one.
    for (const char* territory : {"<TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>",
                                  "<TerritoryId>444</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"}) {
        SCOPED_TRACE(territory);
        map().updateTerritory(maptest::readView<client::UpdateTerritoryRequest>(territory));
        EXPECT_FALSE(map().isDirty());
    }
    map().stopLandBattle(maptest::readView<client::StopLandBattleRequest>("<TerritoryId>49</TerritoryId>"));
    // The markers have to be drawn again but not the territories, so only the first of the two
    // marks is set.
    EXPECT_TRUE(map().isDirty());
    EXPECT_FALSE(map().isPictureDirty());
}

TEST_F(MapTest, BattleSitesStayUntilTheNextListOfThem)
{
    const auto none = m->shown();
    // Wraps the ids in one pair of tags. A caller with two sites writes the closing and opening
    // tags between them, as the next call does.
    const auto sites = [](const std::string& ids) {
        return "<BattleSites><TerritoryId>" + ids + "</TerritoryId></BattleSites>";
    };
    map().startCombat(maptest::readView<client::StartCombatRequest>(
        "<uint32>0</uint32><uint32>0</uint32>" + sites("49</TerritoryId><TerritoryId>58")));
    EXPECT_FALSE(map().isPictureDirty()) << "the sites lie over the cached picture";
    const auto two = show();
    test::expectMatchesGolden(*two, "map-battle-sites");
    EXPECT_GT(test::compareImages(*two, *none, 2).differentPixels, 0);
    // The end of one battle leaves both rings in place. The list as a whole is replaced by the
    // next one that arrives, and an empty list takes them away.
    map().stopLandBattle(maptest::readView<client::StopLandBattleRequest>("<TerritoryId>49</TerritoryId>"));
    EXPECT_EQ(test::compareImages(*show(), *two, 0).differentPixels, 0) << "the stop keeps the sites";
    EXPECT_THROW(map().stopLandBattle(maptest::readView<client::StopLandBattleRequest>("<TerritoryId>444</TerritoryId>")),
        bad_id);
    map().updateCombat(maptest::readView<client::UpdateCombatRequest>("<BattleSites></BattleSites>"));
    EXPECT_EQ(test::compareImages(*show(), *none, 0).differentPixels, 0) << "an empty list removes them";
}

// The ring lies over everything on the outline, nearly opaque, in the battle sites' pen.
TEST_F(MapTest, ABattleSiteIsRingedInItsPen)
{
    map().startCombat(maptest::readView<client::StartCombatRequest>(
        "<uint32>0</uint32><uint32>0</uint32><BattleSites><TerritoryId>49</TerritoryId></BattleSites>"));
    show();
    const uint32_t pen = m->services.getPen(27)->getARGB();
    // The corners of the outline lie on the ring for certain. Those outside the gadget are
    // skipped.
    for (const Point2D& corner : map().getGameSpace(TerritoryId(GERMANY)).getPolygon()->getPoints()) {
        const Location at = transform().toScreen(corner);
        if (at.x < 0 || at.y < 0 || at.x >= width() || at.y >= m->place.height)
            continue;
        const uint32_t shown = shownAt(at);
        // Takes red, green and blue out one after the other. Each may be 14 of 255 away from the
        // pen, as a little of what lies under the ring shows through.
        for (const int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>(shown >> shift & 0xFF), static_cast<int>(pen >> shift & 0xFF), 14)
                << at.x << "," << at.y;
    }
}

TEST_F(MapTest, TheOpeningView)
{
    open(standardView(), {0, 0, 1024, 768});
    test::expectMatchesGolden(*m->shown(), "map-opening");
}

TEST_F(MapTest, TheWholeBoardZoomedOut)
{
    setScale(0.033);
    map().refresh();
    m->drain();
    m->turn();
    test::expectMatchesGolden(*m->shown(), "map-zoomed-out");
    // Read at a centroid, so the pixel lies well within the territory even at this small size.
    EXPECT_EQ(shownAt(centreOf(JAPAN)), rgb(238, 221, 34));
    EXPECT_EQ(shownAt(centreOf(7)), rgb(102, 136, 255)) << "a sea zone";
    EXPECT_EQ(shownAt(centreOf(5)), rgb(68, 68, 221)) << "an impassable sea zone";
    // The board is 485 pixels wide and starts at column 207, so column 10 shows the ground beside
    // it.
    EXPECT_EQ(shownAt(Location(10, 300)), rgb(136, 136, 136)) << "beside the board";
}

TEST_F(MapTest, ZoomedOutTheCapitalPictureNoLongerFits)
{
    const maptest::ProgramDirectory program;
    const CapitalMarker germany(NationId::GERMANY);
    MapCanvas canvas(map().getRenderArea());
    // A viewport of the test's own, so the scale can change without touching the fixture's map.
    MapTransform view;
    view.setScale(0.0095);
    canvas.setTransform(view);
    EXPECT_TRUE(germany.paint(canvas));
    view.setScale(0.033);
    canvas.setTransform(view);
    // The result tells whether the picture was drawn. At 0.033 a map unit takes fewer than a third
    // of the pixels it has at 0.0095, too few for the picture.
    EXPECT_FALSE(germany.paint(canvas));
}

TEST_F(MapTest, TheMapOnlyKnowsTheTerritoriesOfItsView)
{
    EXPECT_THROW(map().getGameSpace(TerritoryId(999)), bad_id);
    // A view with just two territories cannot be opened: the constructor throws, and no half-built
    // map is left behind.
    EXPECT_THROW(GameMap(m->services, maptest::openView({{2, 1, 5}, {7, 4, 3}})), bad_id);
}

} // namespace
