/*
 * Checks the map's territories with Google Test: their fill, label, capital and edge side, how a
 * list of them finds the one under a pixel, and how a click becomes a message. Fixtures build
 * spaces from short territory records, alone through the constructor or as a list through a view.
 * Hit tests depend on an order of calls: the list first learns the visible area, then is laid out
 * with the transform, and then answers. The centroid table and the messenger are shared by the
 * whole process, so the tests that change them undo this in destructors.
 */
#include "tests/gui/map/MapTestSupport.h"

#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "foundation/ids/bad_id.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/CapitalMarker.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceAdapter.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/GameSpaceList.h"
#include "gui/map/SpaceLabel.h"
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/MouseEvent.h"
#include "gui/toolkit/Polygon2D.h"
#include "tests/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

using maptest::Territory;

namespace {

constexpr uint32_t LAND = 1;
constexpr uint32_t SEA = 2;
constexpr uint32_t NEUTRAL = 3;

// Spaces of real territories, with the client's pens and fonts.
class SpaceTest : public ::testing::Test {
protected:
    SpaceTest() { maptest::loadMapData(); }

    // Builds a space straight from a record, without a list. Records are written by position as
    // id, type, owner, value, capital, impassable, and the shorter ones leave the last fields at
    // their defaults.
    GameSpace make(const Territory& t)
    {
        return GameSpace(services, TerritoryId(t.id), TerritoryType(t.type), NationId(t.owner), t.value, t.capital,
            t.impassable);
    }
    // Gives the pen as a pointer, so the fill checks compare addresses: a space must use the very
    // pen that the services hold at this index, not an equal colour.
    const Color* pen(size_t index) const { return services.getPen(index); }

    // Members are built in the order of declaration and before the constructor body, so the
    // directory is there before the services and before the map data is loaded, and it goes last.
    maptest::ProgramDirectory directory;
    maptest::TestServices services;
};

TEST_F(SpaceTest, TheFillFollowsTheTypeAndTheOwner)
{
    struct Case {
        const char* name;
        Territory territory;
        size_t pen;
    };
    // Among land, the owner picks the pen: owners 1 and 2 give 6 and 7, neutral gives 5, and
    // owners 4 to 6 give 8 to 10. Sea is told apart by the impassable flag, 3 without it and 4
    // with it.
    const Case cases[] = {
        {"a sea zone", {7, SEA, NEUTRAL}, 3},
        {"an impassable sea zone", {5, SEA, NEUTRAL, 0, false, true}, 4},
        {"land of Germany", {1, LAND, 1}, 6},
        {"land of Japan", {1, LAND, 2}, 7},
        {"neutral land", {1, LAND, NEUTRAL}, 5},
        {"land of the United Kingdom", {1, LAND, 4}, 8},
        {"land of the United States", {1, LAND, 5}, 9},
        {"land of the Soviet Union", {1, LAND, 6}, 10},
        // A remote server or a saved game may name an owner the map has no colour for.
        {"land of an unknown owner shows as neutral", {1, LAND, 9}, 5},
        {"land of no owner shows as neutral", {1, LAND, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(make(c.territory).getFill(), pen(c.pen));
    }
}

TEST_F(SpaceTest, AnUnknownOwnerIsNamedInOneDebugLine)
{
    ::testing::internal::CaptureStderr();
    make({1, LAND, 9});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "territory 1 has an unknown owner 9; shown as neutral\n");
    ::testing::internal::CaptureStderr();
    // Neither space may write a line: owner 6 is known, and for a sea zone the owner 9 does not
    // matter, though the same number on land is reported above.
    make({1, LAND, 6});
    make({7, SEA, 9});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SpaceTest, AnUpdateChangesTheFillOnlyForAKnownLandOwner)
{
    // The territory is the state before the update, type and owner are what the update brings, and
    // pen is the fill expected afterwards.
    struct Case {
        const char* name;
        Territory territory;
        uint32_t type;
        uint32_t owner;
        size_t pen;
    };
    // An unknown owner is treated differently here than at construction: new land of owner 9 gets
    // the neutral pen 5, while land of owner 1 updated to owner 9 keeps its pen 6.
    const Case cases[] = {
        {"land taken by the Soviet Union", {1, LAND, 1}, LAND, 6, 10},
        {"land given to an unknown owner keeps its fill", {1, LAND, 1}, LAND, 9, 6},
        {"a sea zone named with an owner stays sea", {7, SEA, NEUTRAL}, SEA, 1, 3},
        {"an impassable sea zone stays impassable", {5, SEA, NEUTRAL, 0, false, true}, SEA, 2, 4},
        {"a type neither land nor sea keeps the fill", {1, LAND, 2}, 5, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSpace space = make(c.territory);
        space.updateColour(TerritoryType(c.type), NationId(c.owner));
        EXPECT_EQ(space.getFill(), pen(c.pen));
    }
}

TEST_F(SpaceTest, LandHasItsNameAndAValueBadgeOnlyWithAValue)
{
    const GameSpace argentina = make({6, LAND, NEUTRAL, 0});
    ASSERT_NE(argentina.getLabel(), nullptr);
    EXPECT_EQ(argentina.getLabel()->getName(), "Argentina\nChile") << "a label of two lines";
    EXPECT_FALSE(argentina.getLabel()->getValueText());

    const GameSpace easternUs = make({41, LAND, 5, 12});
    ASSERT_NE(easternUs.getLabel(), nullptr);
    EXPECT_EQ(easternUs.getLabel()->getValueText(), "12");

    // A sea zone gets no label at all, even with a value of 4, so callers must check the pointer
    // before they use it.
    EXPECT_EQ(make({7, SEA, NEUTRAL, 4}).getLabel(), nullptr);
}

TEST_F(SpaceTest, ACaptureChangesOnlyTheFill)
{
    GameSpace japan = make({62, LAND, 2, 8, true});
    // The addresses of marker and label are kept to show that the update leaves both objects in
    // place instead of building new ones.
    const CapitalMarker* capital = japan.getCapital();
    ASSERT_NE(capital, nullptr);
    const SpaceLabel* label = japan.getLabel();
    japan.updateColour(TerritoryType::LAND, NationId::UNITED_STATES);
    EXPECT_EQ(japan.getFill(), pen(9));
    EXPECT_EQ(japan.getCapital(), capital);
    EXPECT_EQ(japan.getLabel(), label);
    EXPECT_EQ(label->getValueText(), "8");
}

TEST_F(SpaceTest, TheEdgeSideIsThatOfTheEdgeTable)
{
    // Side 0 means that the territory is not on an edge, which is also what isOnEdge reports; 1
    // and 2 tell the two sides apart.
    EXPECT_EQ(make({123, SEA, NEUTRAL}).getEdgeSide(), 1);
    EXPECT_EQ(make({66, SEA, NEUTRAL}).getEdgeSide(), 2);
    EXPECT_EQ(make({1, LAND, NEUTRAL}).getEdgeSide(), 0);
    EXPECT_FALSE(make({1, LAND, NEUTRAL}).isOnEdge());
}

TEST_F(SpaceTest, ATerritoryTheMapDoesNotHoldFails)
{
    // The exception is caught by hand because its name is checked too: it tells which kind of id
    // was bad, which EXPECT_THROW alone would not show.
    try {
        make({999, LAND, NEUTRAL});
        FAIL() << "no bad_id";
    } catch (const bad_id& e) {
        EXPECT_STREQ(e.name(), "TerritoryId");
    }
}

// Points of the map in pixels of a fine transform, so that a pixel names a point exactly enough.
class HitTest : public SpaceTest {
protected:
    HitTest() { transform.setScale(0.0001); }

    GameSpaceList list(const std::vector<Territory>& territories)
    {
        return GameSpaceList(services, maptest::openView(territories));
    }
    // Everything in view, laid out.
    void showAll(GameSpaceList& spaces) const
    {
        spaces.updateVisible(Box(-1, -1, 17, 11));
        spaces.layout(transform);
    }
    Location at(const Point2D& p) const { return transform.toScreen(p); }

    MapTransform transform;
};

TEST_F(HitTest, LandWinsWhereBothOutlinesHoldThePointAndTheSeaZoneHasTheRest)
{
    // Alaska and a sea zone beside it meet so that a point lies inside both outlines.
    GameSpaceList spaces = list({{5, SEA, NEUTRAL, 0, false, true}, {2, LAND, 5}});
    showAll(spaces);
    const GameSpace& sea = spaces.at(0);
    const GameSpace& land = spaces.at(1);
    // The asserts take the point back from its pixel, so they test the rounded point that the hit
    // test works with, not the decimals written here.
    const Location both = at(Point2D(13.9385, 0.5635));
    ASSERT_TRUE(sea.getPolygon()->contains(transform.toWorld(both)));
    ASSERT_TRUE(land.getPolygon()->contains(transform.toWorld(both)));
    // The sea zone is first in the list, so a search that simply took the first outline holding
    // the point would return it and fail here.
    EXPECT_EQ(spaces.hitTest(both), &land);

    // The query may lie anywhere, since the assert below makes sure that the centroid found is
    // outside the land. It is a named variable because the function takes its address.
    const Point2D anywhere;
    const Location seaOnly = at(*sea.nearestCentroid(&anywhere));
    ASSERT_FALSE(land.getPolygon()->contains(transform.toWorld(seaOnly)));
    EXPECT_EQ(spaces.hitTest(seaOnly), &sea);
}

// A location of the rectangle whose point the predicate accepts, searched on a grid; the test
// fails without one.
Location findInRectangle(const Rectangle& r, const MapTransform& transform,
    const std::function<bool(const Point2D&)>& wanted)
{
    // Some 200 steps cover the width, and the same step is used downwards: a width of 1000 gives
    // 5. A width of 150 would give 0 and loop forever, hence the minimum of 1.
    const int step = std::max(1, r.getWidth() / 200);
    for (int y = r.top; y <= r.bottom; y += step)
        for (int x = r.left; x <= r.right; x += step)
            if (wanted(transform.toWorld(Location(x, y))))
                return Location(x, y);
    // FAIL() cannot be used here, as it returns without a value and this function must return a
    // location. The failure is recorded and the caller goes on with a location just outside the
    // rectangle.
    ADD_FAILURE() << "no such point";
    return Location(r.left - 1, r.top - 1);
}

// Only the main outline is hit, not the rings painted for the territory; the built-in map's
// outlines hold every island, so a point outside the outline is the case to try.
TEST_F(HitTest, OnlyTheMainOutlineIsHit)
{
    GameSpaceList alaskaAlone = list({{2, LAND, 5}});
    showAll(alaskaAlone);
    const GameSpace& alaska = alaskaAlone.at(0);
    const Polygon2D& outline = *alaska.getPolygon();
    // GameSpace's own getBounds gives the box in map coordinates; the cast reaches the widget's
    // rectangle in pixels, which is what the search walks over.
    const Rectangle& bounds = static_cast<const Widget&>(alaska).getBounds();
    const auto inside = [&](const Point2D& p) { return outline.contains(p); };
    EXPECT_EQ(alaskaAlone.hitTest(findInRectangle(bounds, transform, inside)), &alaska);
    // A point within the rectangle but outside the outline must hit nothing. Alaska is alone in
    // the list so that no neighbour can answer for that point.
    EXPECT_EQ(alaskaAlone.hitTest(findInRectangle(bounds, transform, [&](const Point2D& p) { return !inside(p); })),
        nullptr);
}

TEST_F(HitTest, NothingIsHitBeforeTheFirstTransform)
{
    GameSpaceList spaces = list({{2, LAND, 5}});
    // The layout is left out on purpose: the space is in view, but the list has not been given the
    // transform that the fixture uses to compute the pixel.
    spaces.updateVisible(Box(-1, -1, 17, 11));
    const GameSpace& alaska = spaces.at(0);
    const Point2D anywhere;
    const Location centre = at(*alaska.nearestCentroid(&anywhere));
    EXPECT_FALSE(alaska.contains(centre));
    EXPECT_EQ(spaces.hitTest(centre), nullptr);
}

TEST_F(HitTest, ASpaceIsVisibleWhenItsBoxMeetsTheAreaEvenAtAnEdge)
{
    GameSpaceList spaces = list({{2, LAND, 5}, {7, SEA, NEUTRAL}});
    const Box box = spaces.at(0).getBounds();
    struct Case {
        const char* name;
        Box area;
        bool visible;
    };
    // Far above the rounding of a double at these coordinates, about 4e-15 near 16, so adding it
    // really moves the area off the edge.
    const double gap = 1e-9;
    const Case cases[] = {
        {"overlapping", Box(box.left + 0.01, box.top + 0.01, box.right + 1, box.bottom + 1), true},
        {"touching its right edge", Box(box.right, box.top, box.right + 1, box.bottom), true},
        {"touching its bottom edge", Box(box.left, box.bottom, box.right, box.bottom + 1), true},
        {"right of it", Box(box.right + gap, box.top, box.right + 1, box.bottom), false},
        {"above it", Box(box.left, box.top - 1, box.right, box.top - gap), false},
    };
    // One list serves all cases, so each call must replace the earlier selection. The count would
    // also show a space entered twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spaces.updateVisible(c.area);
        EXPECT_EQ(spaces.at(0).isVisible(), c.visible);
        const auto& visible = spaces.getVisible();
        EXPECT_EQ(std::count(visible.begin(), visible.end(), &spaces.at(0)), c.visible ? 1 : 0);
    }
}

TEST_F(HitTest, SeaZonesComeBeforeLandInView)
{
    GameSpaceList spaces = list({{2, LAND, 5}, {7, SEA, NEUTRAL}, {1, LAND, NEUTRAL}, {5, SEA, NEUTRAL}});
    showAll(spaces);
    // Within each group the order of the records is kept and the ids are not sorted: sea zones 7
    // and 5 come first, then land 2 and 1.
    const std::vector<uint32_t> expected{7, 5, 2, 1};
    std::vector<uint32_t> order;
    for (const GameSpace* space : spaces.getVisible())
        order.push_back(space->getTerritoryId().value());
    EXPECT_EQ(order, expected);
}

TEST_F(HitTest, ARecordNeitherLandNorSeaFailsTheList)
{
    try {
        // The second record has type 3, neither LAND nor SEA. One such record makes the
        // construction of the whole list fail, although the first is valid.
        list({{2, LAND, 5}, {7, 3, NEUTRAL}});
        FAIL() << "no bad_id";
    } catch (const bad_id& e) {
        EXPECT_STREQ(e.name(), "TerritoryType");
    }
}

TEST_F(HitTest, BattleSitesFollowTheLatestListWithUnknownTerritoriesSkipped)
{
    GameSpaceList spaces = list({{2, LAND, 5}, {7, SEA, NEUTRAL}});
    const auto sites = [](const std::string& ids) {
        return maptest::readView<client::StartCombatRequest>(
            "<uint32>0</uint32><uint32>0</uint32><BattleSites>" + ids + "</BattleSites>");
    };
    // The list holds territories 2 and 7, so 44 is dropped without an error. The repeated 7 stays
    // twice and the order is kept, which gives 7, 7, 2.
    spaces.setBattleSites(sites("<TerritoryId>7</TerritoryId><TerritoryId>44</TerritoryId><TerritoryId>7</TerritoryId>"
                                "<TerritoryId>2</TerritoryId>"));
    const std::vector<GameSpace*> twice{&spaces.getGameSpace(TerritoryId(7)), &spaces.getGameSpace(TerritoryId(7)),
        &spaces.getGameSpace(TerritoryId(2))};
    EXPECT_EQ(spaces.getBattleSites(), twice);
    // A request without sites clears the earlier ones; sites are replaced, not added.
    spaces.setBattleSites(sites(""));
    EXPECT_TRUE(spaces.getBattleSites().empty());
}

TEST_F(HitTest, AnUpdateOfAnUnknownTerritoryIsSkipped)
{
    GameSpaceList spaces = list({{2, LAND, 5}});
    const auto update = [](uint32_t id, uint32_t owner) {
        return maptest::readView<client::UpdateTerritoryRequest>("<TerritoryId>" + std::to_string(id)
            + "</TerritoryId><TerritoryType>1</TerritoryType><NationId>" + std::to_string(owner) + "</NationId>");
    };
    // The update for 44 must neither throw nor touch Alaska, which keeps pen 9 of owner 5. The
    // next one names Alaska itself and changes it to pen 6 of owner 1.
    spaces.updateTerritory(update(44, 1));
    EXPECT_EQ(spaces.at(0).getFill(), pen(9));
    spaces.updateTerritory(update(2, 1));
    EXPECT_EQ(spaces.at(0).getFill(), pen(6));
    // A direct lookup is strict where updates and battle sites are lenient: an unknown id throws.
    EXPECT_THROW(spaces.getGameSpace(TerritoryId(44)), bad_id);
}

// The centroid table of a test: territory 1 has two centroids, territory 2 none.
class CentroidTest : public ::testing::Test {
protected:
    CentroidTest()
    {
        maptest::loadMapData();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the table is loaded from the file. Territory 1 gets the points (0,0), (2,0) and
        // (5,5).
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><TerritoryCentroids><TerritoryId>1"
                               "</TerritoryId><Centroids><Centroid><double>0</double><double>0</double></Centroid>"
                               "<Centroid><double>2</double><double>0</double></Centroid><Centroid><double>5</double>"
                               "<double>5</double></Centroid></Centroids></TerritoryCentroids></Zel>";
        TerritoryCentroids::load(path);
    }
    // The table is shared by the process, so the program's own one is loaded again; later tests
    // would otherwise see the centroids written here. The program directory object lives until the
    // relative path has been read.
    ~CentroidTest() override
    {
        const maptest::ProgramDirectory program;
        TerritoryCentroids::load("Data/Map/TerritoryCentroids.zel");
    }

    TemporaryDirectory directory;
    // Must stay below the directory, whose path its initialiser reads.
    const std::string path = directory.path() + "/TerritoryCentroids.zel";
};

TEST_F(CentroidTest, TheNearestCentroidTheFirstOfEquals)
{
    struct Case {
        const char* name;
        uint32_t territory;
        Point2D query;
        Point2D nearest;
    };
    // Squared distances show the choice. From (1,3) they are 10, 10 and 20, a tie that the first
    // wins; from (1.5,3) they are 11.25, 9.25 and 16.25; from (4,4) they are 32, 20 and 2.
    const Case cases[] = {
        {"two at the same distance give the first", 1, Point2D(1, 3), Point2D(0, 0)},
        {"the nearer one", 1, Point2D(1.5, 3), Point2D(2, 0)},
        {"the last one", 1, Point2D(4, 4), Point2D(5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CentroidList centroids{TerritoryId(c.territory)};
        EXPECT_EQ(*centroids.nearest(&c.query), c.nearest);
    }
    const Point2D query(3, 4);
    // The result is the address of the query itself, not a copy, so the query must outlive any use
    // of the result.
    EXPECT_EQ(CentroidList(TerritoryId(2)).nearest(&query), &query) << "without centroids, the query point";
}

// Whoever subscribed under the map's key, in order.
struct Subscriber {
    Subscriber(PublisherKey key, std::vector<std::string>& heard, std::string name)
        : key(key)
        , heard(heard)
        , name(std::move(name))
    {
        // The subscription holds this object's address, so a subscriber must stay where it was
        // built. The destructor names the same object and method to withdraw it.
        Messenger::instance().subscribe(key, MessengerSubscription(this, &Subscriber::chosen));
    }
    ~Subscriber() { Messenger::instance().unsubscribe(key, MessengerSubscription(this, &Subscriber::chosen)); }

    // Writes each message as one line, such as "first 2 at 12,34" for territory 2. A key other
    // than the subscriber's own adds a suffix, so a wrong key shows up in the comparison.
    void chosen(const GameSpaceChosenMessage& message, PublisherKey from)
    {
        heard.push_back(name + " " + std::to_string(message.getGameSpace()->getTerritoryId().value()) + " at "
            + std::to_string(message.getLocation()->x) + "," + std::to_string(message.getLocation()->y)
            + (from == key ? "" : " under another key"));
    }

    PublisherKey key;
    std::vector<std::string>& heard;
    std::string name;
};

TEST_F(SpaceTest, AClickPostsOneMessageUnderTheMapsKeyToEverySubscriberInOrder)
{
    // The fixture's address serves purely as a key. This holds as long as the adapter passes the
    // pointer on and does not read a GameMap through it.
    const auto* map = reinterpret_cast<const GameMap*>(this);
    GameSpaceAdapter adapter(map);
    GameSpace space = make({2, LAND, 5});
    // Declared before the subscribers, which keep a reference to it and are therefore destroyed
    // first.
    std::vector<std::string> heard;
    {
        MouseEvent click(&space, MouseEvent::CLICKED, ButtonState(), Location(12, 34));
        adapter.mouseClicked(click);
        EXPECT_TRUE(heard.empty()) << "nobody listens";
    }
    Subscriber first(map, heard, "first");
    Subscriber second(map, heard, "second");
    // Listens under the adapter's address, so it would hear the click if the adapter posted under
    // its own key instead of the map's.
    Subscriber other(&adapter, heard, "other");
    MouseEvent press(&space, MouseEvent::PRESSED, ButtonState(), Location(1, 2));
    adapter.mousePressed(press);
    EXPECT_TRUE(heard.empty()) << "a press posts nothing";
    // From here the event takes the full path, from the space to its listener and on to the
    // messenger; the earlier events were handed to the adapter directly.
    space.setMouseListener(&adapter);
    MouseEvent click(&space, MouseEvent::CLICKED, ButtonState(), Location(12, 34));
    space.processMouseEvent(click);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2 at 12,34", "second 2 at 12,34"}));
}

} // namespace
