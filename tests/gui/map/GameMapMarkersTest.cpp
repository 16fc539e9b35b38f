/*
 * Drives a GameMap with the requests a client receives and checks the markers, layouts, clicks and
 * pixels that result. Small helpers write each request as XML text and read it back into its view
 * type, so the tests enter through the map's public methods. Units with an id become
 * MobilizedMarkers, while records of placed units become DeployedMarkers matched against the
 * previous list. The later tests run a shared table of views over a shared scene to check the
 * dirty flags and the redrawn picture, and the last one compares a whole window with a golden
 * image.
 */
#include "client/views/AddUnitRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "foundation/ids/bad_id.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MovedUnitMarker.h"
#include "tests/gui/map/MoveViewsTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace markertest;

constexpr uint32_t INFANTRY = 1, ARMOUR = 2, COMPLEX = 3, AA_GUN = 5, FIGHTER = 6, TRANSPORT = 10;
// Territories whose loci all lie well inside the gadget at the start viewport.
constexpr uint32_t FIRST = 3, SECOND = 9, THIRD = 33, FOURTH = 35;
// Stands for a territory the map does not have, so that a lookup throws bad_id with the name
// "TerritoryId".
constexpr uint32_t UNKNOWN_TERRITORY = 999;

std::string addUnit(const Stack& u)
{
    return unitFields(u, "CargoUnitList", "CargoUnit");
}

// UnitId, NationId, count, moves left, outline flag, carried units.
std::string updateUnit(uint32_t unit, uint32_t nation, uint32_t count, uint32_t moves, bool outlined,
    const std::vector<Cargo>& cargo = {})
{
    // Count and moves left both travel as an element named uint32, so only their order tells them
    // apart. An empty cargo list is still written, and the map takes it as an order to remove the
    // cargo pictures.
    return element("UnitId", unit) + element("NationId", nation) + element("uint32", count) + element("uint32", moves)
        + element("boolean", outlined) + cargoList("LadedUnitList", "LadedUnit", cargo);
}

// A placed-unit record: type, nation, count, target, territory.
struct Placed {
    uint32_t type, nation, count, target, territory;
};

client::UpdateDeployedUnitsRequest deployed(const std::vector<Placed>& units)
{
    // With no records the list stays empty and the request is a bare Deployed element, which
    // clears all placed markers.
    std::string list;
    for (const Placed& p : units)
        list += "<Unit>" + element("UnitType", p.type) + element("NationId", p.nation) + element("uint32", p.count)
            + element("CombatTarget", p.target) + element("TerritoryId", p.territory) + "</Unit>";
    return readView<client::UpdateDeployedUnitsRequest>("<Deployed>" + list + "</Deployed>");
}

// The bad_id that the call throws, by the name it carries; "" when it throws none.
std::string badIdOf(const std::function<void()>& call)
{
    // Only bad_id is caught; any other exception leaves the helper and fails the test that called
    // it.
    try {
        call();
    } catch (const bad_id& failure) {
        return failure.name();
    }
    return "";
}

// The unit types of a territory's markers in the order of its last layout.
std::vector<uint32_t> placedTypes(const GameSpace& space)
{
    // The result depends on order, so equal vectors mean the same types laid out in the same
    // sequence.
    std::vector<uint32_t> types;
    for (const UnitMarker* marker : space.getMarkers().getPlaced())
        types.push_back(marker->getUnitType().value());
    return types;
}

class GameMapMarkersTest : public ::testing::Test {
protected:
    // A marker shows at most two cargo pictures. The tests compare pointers, not pixels, so they
    // also prove that a marker uses the same picture object that the laded lookup returns.
    const PrivateImage* first(const MobilizedMarker& marker) { return marker.getCargo().getFirst().get(); }
    const PrivateImage* second(const MobilizedMarker& marker) { return marker.getCargo().getSecond().get(); }
    const PrivateImage* laded(uint32_t type) { return map.markers.laded(type).get(); }
    void add(const Stack& unit) { map.map->addUnit(readView<client::AddUnitRequest>(addUnit(unit))); }

    // Three cases of cargo: unit 10 has one record with a count of two, unit 11 has three records
    // of one, and unit 12 carries nothing.
    MapScene map{{{FIRST, 10, TRANSPORT, 1, 1, 0, 1, {{INFANTRY, 1, 2}}},
        {FIRST, 11, TRANSPORT, 1, 1, 0, 1, {{INFANTRY, 1, 1}, {ARMOUR, 1, 1}, {FIGHTER, 1, 1}}},
        {SECOND, 12, INFANTRY, 4, 3}}};
};

TEST_F(GameMapMarkersTest, TheOpeningViewMakesAListenedMarkerForEachUnitWithItsCargo)
{
    const auto& markers = map.map->getMobilizedMarkers();
    ASSERT_EQ(markers.size(), 3u);
    const MobilizedMarker& two = map.map->findMarker(UnitId(10));
    // A record's count fills the slots one by one, so a single record of two infantry takes both.
    EXPECT_EQ(first(two), laded(INFANTRY)) << "one record of two infantry";
    EXPECT_EQ(second(two), laded(INFANTRY));
    const MobilizedMarker& three = map.map->findMarker(UnitId(11));
    EXPECT_EQ(first(three), laded(INFANTRY)) << "three records";
    EXPECT_EQ(second(three), laded(ARMOUR)) << "the third is not shown";
    EXPECT_EQ(first(map.map->findMarker(UnitId(12))), nullptr);
    EXPECT_EQ(map.map->findMarker(UnitId(12)).getGameSpace(), &map.map->getGameSpace(TerritoryId(SECOND)));
    EXPECT_TRUE(map.map->getGameSpace(TerritoryId(FIRST)).holdsMarker(&two));
    EXPECT_EQ(badIdOf([&] { map.map->findMarker(UnitId(13)); }), "UnitId");

    // The constructor itself has to throw, so each map is built inside the lambda. The first bad
    // stack has an unknown territory; the second has a known territory but a type, 12, that is not
    // found.
    EXPECT_EQ(badIdOf([&] { GameMap other(map.markers.services, openView({{UNKNOWN_TERRITORY, 20, INFANTRY}})); }),
        "TerritoryId");
    EXPECT_EQ(badIdOf([&] { GameMap other(map.markers.services, openView({{FIRST, 20, 12}})); }), "UnitType");
}

TEST_F(GameMapMarkersTest, AnUpdateReplacesTheCargoPicturesAndTheUnitsState)
{
    add({FIRST, 20, TRANSPORT, 1, 1, 0, 1, {{INFANTRY, 1, 1}, {ARMOUR, 1, 1}}});
    MobilizedMarker& marker = map.map->findMarker(UnitId(20));
    EXPECT_EQ(first(marker), laded(INFANTRY));
    EXPECT_EQ(second(marker), laded(ARMOUR));

    // The update carries no unit type, so the marker stays a transport. The nation goes from 1 to
    // 4, the count from 1 to 3 and the moves from 0 to 2, and the picture must follow the nation.
    map.map->updateUnit(readView<client::UpdateUnitRequest>(updateUnit(20, 4, 3, 2, true, {{AA_GUN, 4, 1}})));
    EXPECT_EQ(first(marker), map.markers.laded(AA_GUN, 4).get());
    EXPECT_EQ(second(marker), nullptr) << "only the new pictures";
    EXPECT_EQ(marker.getCount(), 3u);
    EXPECT_EQ(marker.getMovesLeft(), 2u);
    EXPECT_TRUE(marker.isOutlined());
    EXPECT_EQ(marker.getImage(), map.markers.picture(TRANSPORT, 4)) << "the new nation's picture";

    // The cargo argument is left out and defaults to an empty list; the other fields repeat the
    // last update except for the outline, which is switched off.
    map.map->updateUnit(readView<client::UpdateUnitRequest>(updateUnit(20, 4, 3, 2, false)));
    EXPECT_EQ(first(marker), nullptr) << "no cargo removes both";
    EXPECT_EQ(second(marker), nullptr);
    EXPECT_FALSE(marker.isOutlined());
}

TEST_F(GameMapMarkersTest, ViewsOfAnUnknownUnitThrowAndChangeNothing)
{
    const MobilizedMarker& marker = map.map->findMarker(UnitId(12));
    // Unit 77 does not exist. Both calls must throw before they touch anything, which the checks
    // on the list size and on unit 12 confirm.
    EXPECT_EQ(badIdOf([&] { map.map->removeUnit(readView<client::RemoveUnitRequest>(element("UnitId", 77))); }),
        "UnitId");
    EXPECT_EQ(badIdOf([&] {
        map.map->updateUnit(readView<client::UpdateUnitRequest>(updateUnit(77, 1, 9, 9, true)));
    }),
        "UnitId");
    EXPECT_EQ(map.map->getMobilizedMarkers().size(), 3u);
    EXPECT_EQ(marker.getCount(), 3u);
    EXPECT_FALSE(marker.isOutlined());
    // Here the unit id is new and the territory is at fault; the size check after it shows that no
    // half-added marker stays in the list.
    EXPECT_EQ(badIdOf([&] { add({UNKNOWN_TERRITORY, 21, INFANTRY}); }), "TerritoryId");
    EXPECT_EQ(map.map->getMobilizedMarkers().size(), 3u);

    // Done last because it removes the unit that the marker reference above names. Unit 12 was
    // alone in its territory, so the territory's own marker list must end up empty as well.
    map.map->removeUnit(readView<client::RemoveUnitRequest>(element("UnitId", 12)));
    EXPECT_EQ(map.map->getMobilizedMarkers().size(), 2u);
    EXPECT_TRUE(map.map->getGameSpace(TerritoryId(SECOND)).getMarkers().isEmpty()) << "it left its territory";
}

TEST_F(GameMapMarkersTest, ClicksFindMarkersBeforeTerritoriesAndPostUnderTheMapsKey)
{
    Recorder recorder(map.map.get());
    DeployedMarker* placed = nullptr;
    // The third territory holds no unit of the opening view, so the placed marker stands there by
    // itself.
    map.map->updateDeployedUnits(deployed({{INFANTRY, 1, 2, 1, THIRD}}));
    placed = map.map->getDeployedMarkers().front().get();
    GameSpace& fourth = map.map->getGameSpace(TerritoryId(FOURTH));
    // Built here directly and not through a view, so it is in neither of the map's marker lists;
    // it is given the fourth territory, whose layout is checked to hold it further down. It is a
    // local object and must outlive the clicks.
    MovedUnitMarker moved(map.markers.services, UnitType(ARMOUR), NationId(1), 1, CombatTarget(1), &fourth);
    MobilizedMarker& infantry = map.map->findMarker(UnitId(12));
    // A column of black pixels through the infantry's picture.
    const std::shared_ptr<PrivateImage> picture = PrivateImage::create(*infantry.getImage());
    for (int y = 0; y < 24; ++y)
        picture->getBitMap()->getBitMap()->pixelRow(y)[12] = 0xFF000000;
    infantry.setImage(picture);
    map.draw();

    // Adds a non-transparent pixel's place within the picture to the marker's location, which
    // gives a point in map coordinates that surely hits the marker.
    const auto pointOn = [](const UnitMarker& marker) {
        const Location inside = opaquePoint(*marker.getImage(), 4);
        return Location(marker.getLocation().x + inside.x, marker.getLocation().y + inside.y);
    };
    map.click(pointOn(infantry));
    EXPECT_EQ(recorder.mobilizedMarkers, std::vector<MobilizedMarker*>{&infantry});
    EXPECT_TRUE(recorder.spaces.empty()) << "the territory under it gets nothing";

    recorder.clear();
    const Location black(infantry.getLocation().x + 12, infantry.getLocation().y + 12);
    GameSpace& second = map.map->getGameSpace(TerritoryId(SECOND));
    // Guards the next check: if the black pixel lay outside the second territory, the click
    // falling through the marker would tell some other territory or none.
    ASSERT_TRUE(second.contains(black));
    map.click(black);
    EXPECT_TRUE(recorder.mobilizedMarkers.empty()) << "a black pixel misses";
    EXPECT_EQ(recorder.spaces, std::vector<GameSpace*>{&second});

    recorder.clear();
    map.click(pointOn(*placed));
    EXPECT_EQ(recorder.deployedMarkers, std::vector<DeployedMarker*>{placed});
    EXPECT_TRUE(recorder.spaces.empty() && recorder.mobilizedMarkers.empty());

    recorder.clear();
    // Makes sure the moved marker really stands in the territory; otherwise the silence checked
    // next would prove nothing.
    ASSERT_EQ(fourth.getMarkers().getPlaced().size(), 1u);
    map.click(pointOn(moved));
    EXPECT_TRUE(recorder.spaces.empty() && recorder.mobilizedMarkers.empty() && recorder.deployedMarkers.empty())
        << "a moved marker takes the click and tells nobody";
}

TEST_F(GameMapMarkersTest, PlacedUnitMarkersFollowTheList)
{
    // Hides the fixture's scene behind the GameMap inside it, so the calls below go straight to
    // the map.
    auto& map = *this->map.map;
    map.updateDeployedUnits(deployed({{INFANTRY, 1, 2, 1, FIRST}, {ARMOUR, 1, 1, 1, FIRST}, {INFANTRY, 1, 3, 1, SECOND}}));
    const auto& markers = map.getDeployedMarkers();
    ASSERT_EQ(markers.size(), 3u);
    // Raw pointers taken as identities: they show later whether a marker was kept or replaced. The
    // markers reference, by contrast, follows the map's own list as it changes.
    const std::vector<DeployedMarker*> before{markers[0].get(), markers[1].get(), markers[2].get()};

    // Record 0 changes nation from 1 to 2 and count from 2 to 5, and record 2 changes count from 3
    // to 4. Type and territory stay the same, so each marker is kept and only its count is
    // updated.
    map.updateDeployedUnits(deployed({{INFANTRY, 2, 5, 1, FIRST}, {ARMOUR, 1, 1, 1, FIRST}, {INFANTRY, 1, 4, 1, SECOND}}));
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ((std::vector<DeployedMarker*>{markers[0].get(), markers[1].get(), markers[2].get()}), before)
        << "the same markers; the nation is not compared";
    EXPECT_EQ(markers[0]->getCount(), 5u);
    EXPECT_EQ(markers[2]->getCount(), 4u);

    // Drops the armour from the middle. The two infantry markers must survive with their order
    // unchanged, so old markers 0 and 2 become 0 and 1, and the dropped one must also leave its
    // territory.
    map.updateDeployedUnits(deployed({{INFANTRY, 1, 5, 1, FIRST}, {INFANTRY, 1, 4, 1, SECOND}}));
    EXPECT_EQ((std::vector<DeployedMarker*>{markers[0].get(), markers[1].get()}), (std::vector{before[0], before[2]}));
    EXPECT_FALSE(map.getGameSpace(TerritoryId(FIRST)).holdsMarker(before[1]));

    // The new list lacks the infantry of the first territory, which is deleted before the unknown
    // territory of the second record throws. The update is therefore not undone: one marker, the
    // old number 2, is left.
    EXPECT_EQ(badIdOf([&] {
        map.updateDeployedUnits(deployed({{INFANTRY, 1, 4, 1, SECOND}, {FIGHTER, 1, 1, 1, UNKNOWN_TERRITORY}}));
    }),
        "TerritoryId");
    ASSERT_EQ(markers.size(), 1u) << "the marker deleted before the failure stays deleted";
    EXPECT_EQ(markers[0].get(), before[2]);

    map.updateDeployedUnits(deployed({}));
    EXPECT_TRUE(markers.empty());
}

TEST_F(GameMapMarkersTest, StopsAndTheStartOfTheGameSettleTheirTerritories)
{
    // For each view, the table says which of the two territories it settles and whether it also
    // deletes the placed markers. Battle stops touch the one territory they name; the other views
    // settle both.
    const struct {
        const char* what;
        std::function<void(GameMap&)> view;
        bool firstSettles, secondSettles;
        bool deletesPlaced = false;
    } cases[] = {
        {"land battle in the first", [](GameMap& m) {
             m.stopLandBattle(readView<client::StopLandBattleRequest>(element("TerritoryId", FIRST)));
         }, true, false},
        {"sea battle in the second", [](GameMap& m) {
             m.stopSeaBattle(readView<client::StopSeaBattleRequest>(element("TerritoryId", SECOND)));
         }, false, true},
        {"raid in the first", [](GameMap& m) {
             m.stopRaidBattle(readView<client::StopRaidBattleRequest>(element("TerritoryId", FIRST)));
         }, true, false},
        {"non-combat movement", [](GameMap& m) {
             m.stopNonCombatMovement(readView<client::StopNonCombatMovementRequest>(""));
         }, true, true},
        {"start of the game", [](GameMap& m) { m.startGame(readView<client::StartGameRequest>("")); }, true, true},
        {"placement", [](GameMap& m) { m.stopUnitDeployment(readView<client::StopUnitDeploymentRequest>("")); }, true,
            true, true},
    };
    for (const auto& c : cases) {
        // A new scene for each case, because settling changes the layout and would hide the effect
        // of the next view.
        MapScene scene({{FIRST, 10, INFANTRY}, {SECOND, 11, INFANTRY}});
        GameMap& map = *scene.map;
        // Starting the game settles the opening infantry, so the complexes added afterwards count
        // as arrivals and are laid out behind it.
        map.startGame(readView<client::StartGameRequest>(""));
        scene.map->addUnit(readView<client::AddUnitRequest>(addUnit({FIRST, 12, COMPLEX})));
        scene.map->addUnit(readView<client::AddUnitRequest>(addUnit({SECOND, 13, COMPLEX})));
        map.updateDeployedUnits(deployed({{ARMOUR, 1, 1, 1, FIRST}}));
        map.attach();
        const GameSpace& first = map.getGameSpace(TerritoryId(FIRST));
        const GameSpace& second = map.getGameSpace(TerritoryId(SECOND));
        // The state before the view: unit markers in order of arrival, then the placed armour.
        // Without this check, a layout that was already settled would let the settling cases pass.
        ASSERT_EQ(placedTypes(first), (std::vector<uint32_t>{INFANTRY, COMPLEX, ARMOUR})) << c.what;
        c.view(map);
        // Settling puts the complex ahead of the infantry. For the land battle in the first
        // territory, that one must read complex, infantry, armour, while the second stays
        // infantry, complex. After placement both read complex, infantry, as the armour marker is
        // gone.
        const std::vector<uint32_t> settled{COMPLEX, INFANTRY}, arrived{INFANTRY, COMPLEX};
        std::vector<uint32_t> firstTypes = c.firstSettles ? settled : arrived;
        if (!c.deletesPlaced)
            firstTypes.push_back(ARMOUR);
        EXPECT_EQ(placedTypes(first), firstTypes) << c.what;
        EXPECT_EQ(map.getDeployedMarkers().empty(), c.deletesPlaced) << c.what;
        EXPECT_EQ(placedTypes(second), c.secondSettles ? settled : arrived) << c.what;
        EXPECT_TRUE(map.isDirty()) << c.what;
    }
    // A scene without units is enough here, since the territory lookup fails before any marker
    // matters.
    MapScene scene({});
    EXPECT_EQ(badIdOf([&] {
        scene.map->stopLandBattle(readView<client::StopLandBattleRequest>(element("TerritoryId", UNKNOWN_TERRITORY)));
    }),
        "TerritoryId");
}

struct MapView {
    const char* what;
    std::function<void(GameMap&)> view;
    // True only for a view that changes a territory's fill, which in the table is the capture
    // alone.
    bool repaintsTerritories = false;
};

// A view of each kind the map takes, for the scene of mapViewScene.
std::vector<MapView> mapViews()
{
    using namespace movetest;
    // The ids here depend on mapViewScene: units 10, 12 and 14 and moves 1 and 3 exist there, so
    // additions use unit 20 and move 2, while updates and removals name what is present. An id
    // changed in one place has to be changed in the other, or the view throws or tests a different
    // path.
    return {
        {"a unit added", [](GameMap& m) { m.addUnit(readView<client::AddUnitRequest>(addUnit({FIRST, 20, ARMOUR}))); }},
        {"a unit removed", [](GameMap& m) { m.removeUnit(readView<client::RemoveUnitRequest>(element("UnitId", 12))); }},
        {"a unit updated",
            [](GameMap& m) { m.updateUnit(readView<client::UpdateUnitRequest>(updateUnit(12, 1, 2, 1, false))); }},
        {"units placed", [](GameMap& m) { m.updateDeployedUnits(deployed({{INFANTRY, 1, 1, 1, FIRST}})); }},
        {"a territory captured",
            [](GameMap& m) {
                // Gives territory 49 to nation 6. None of the scene's units stand there, so what
                // changes is the fill and not a marker.
                m.updateTerritory(readView<client::UpdateTerritoryRequest>(
                    element("TerritoryId", 49) + element("TerritoryType", 1) + element("NationId", 6)));
            },
            true},
        {"the battle sites",
            [](GameMap& m) {
                m.startCombat(readView<client::StartCombatRequest>(element("uint32", 0) + element("uint32", 0)
                    + "<BattleSites>" + element("TerritoryId", FIRST) + "</BattleSites>"));
            }},
        {"the battle sites updated",
            [](GameMap& m) {
                m.updateCombat(readView<client::UpdateCombatRequest>(
                    "<BattleSites>" + element("TerritoryId", SECOND) + "</BattleSites>"));
            }},
        {"a land battle stopped",
            [](GameMap& m) { m.stopLandBattle(readView<client::StopLandBattleRequest>(element("TerritoryId", SECOND))); }},
        {"a sea battle stopped",
            [](GameMap& m) { m.stopSeaBattle(readView<client::StopSeaBattleRequest>(element("TerritoryId", SECOND))); }},
        {"a raid stopped",
            [](GameMap& m) { m.stopRaidBattle(readView<client::StopRaidBattleRequest>(element("TerritoryId", SECOND))); }},
        {"non-combat movement stopped",
            [](GameMap& m) { m.stopNonCombatMovement(readView<client::StopNonCombatMovementRequest>("")); }},
        {"the game started", [](GameMap& m) { m.startGame(readView<client::StartGameRequest>("")); }},
        {"placement stopped", [](GameMap& m) { m.stopUnitDeployment(readView<client::StopUnitDeploymentRequest>("")); }},
        {"a combat move added", [](GameMap& m) { m.addCombatMove(addCombat({2, 10, {FIRST, SECOND}})); }},
        {"a non-combat move added", [](GameMap& m) { m.addNonCombatMove(addNonCombat({2, 10, {FIRST}})); }},
        {"a combat move updated",
            [](GameMap& m) { m.updateCombatMove(updateCombat({{1, 12, {SECOND, THIRD}, true, 1}, 0, THIRD})); }},
        {"a non-combat move updated",
            [](GameMap& m) { m.updateNonCombatMove(updateNonCombat({{3, 14, {THIRD, FOURTH}, true, 1}, 0, FOURTH})); }},
        {"a move removed", [](GameMap& m) { m.removeUnitMove(removeMove(1)); }},
    };
}

// Three units, a combat move and a non-combat move.
std::unique_ptr<MapScene> mapViewScene()
{
    using namespace movetest;
    // Unit 10 has no move at first, which leaves it free for the views that add move 2.
    auto scene = std::make_unique<MapScene>(std::vector<Stack>{{FIRST, 10, INFANTRY}, {SECOND, 12, INFANTRY}, {THIRD, 14, INFANTRY}});
    scene->map->addCombatMove(addCombat({1, 12, {SECOND}}));
    scene->map->addNonCombatMove(addNonCombat({3, 14, {THIRD}}));
    return scene;
}

// No view draws: each leaves the map to be drawn again at the next Refresh, and only a new fill
// has the territory picture painted anew.
TEST(MapViewFlags, EveryViewLeavesTheMapToBeDrawnAgain)
{
    for (const MapView& c : mapViews()) {
        SCOPED_TRACE(c.what);
        const auto scene = mapViewScene();
        // Drawing clears the dirty flag; without it the flag could still be set from building the
        // scene, and the check after the view would prove nothing.
        scene->draw();
        ASSERT_FALSE(scene->map->isDirty());
        c.view(*scene->map);
        EXPECT_TRUE(scene->map->isDirty());
        // Two separate flags: marker and move views ask for a new draw but may keep the painted
        // territory picture, and only a capture has to discard it.
        EXPECT_EQ(scene->map->isPictureDirty(), c.repaintsTerritories);
    }
}

// A map drawn again after a view, which draws only what changed, shows what a map drawn first
// after that view shows.
TEST(MapViewFlags, AMapDrawnAgainAfterAViewShowsWhatOneDrawnOnlyAfterItShows)
{
    for (const MapView& c : mapViews()) {
        SCOPED_TRACE(c.what);
        // This scene is drawn, changed and drawn again, so its second draw can reuse what the
        // first left. The other scene takes the same view before its only draw and serves as the
        // expected result.
        const auto again = mapViewScene();
        again->draw();
        c.view(*again->map);
        again->draw();
        const auto once = mapViewScene();
        c.view(*once->map);
        once->draw();
        const display::BitMap& shown = *again->markers.scene.window;
        // Compares every pixel of the window; the assertion stops at the first difference, so a
        // failure reports one point and not thousands.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(again->shownAt(x, y), once->shownAt(x, y)) << "at " << x << ", " << y;
    }
}

// An update that repeats what a marker shows leaves the map clean (the server sends a unit's
// state again as the battle around it goes on); any change of what the marker shows draws again.
TEST(MapViewFlags, AnUpdateThatRepeatsAMarkersStateDrawsNothing)
{
    const std::vector<Cargo> carried = {{INFANTRY, 1, 1}};
    // The first case repeats the scene's marker exactly: nation 1, count 2, 3 moves left, no
    // outline, one infantry carried. Each of the others changes a single part of that state, so a
    // failure names the part that was not compared.
    const struct {
        const char* what;
        std::string view;
        bool draws;
    } cases[] = {
        {"the state it shows", updateUnit(20, 1, 2, 3, false, carried), false},
        {"another count", updateUnit(20, 1, 4, 3, false, carried), true},
        {"other moves left", updateUnit(20, 1, 2, 1, false, carried), true},
        {"another nation", updateUnit(20, 4, 2, 3, false, carried), true},
        {"outlined", updateUnit(20, 1, 2, 3, true, carried), true},
        {"other cargo", updateUnit(20, 1, 2, 3, false, {{ARMOUR, 1, 1}}), true},
        {"a second cargo", updateUnit(20, 1, 2, 3, false, {{INFANTRY, 1, 2}}), true},
        {"no cargo", updateUnit(20, 1, 2, 3, false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must match the first case above field by field. If the two drift apart, the repeated
        // state would count as a change and the map would be dirty.
        MapScene scene({{FIRST, 20, TRANSPORT, 1, 2, 3, 1, carried}});
        scene.draw();
        // The opening view has been drawn and nothing is pending, so a flag found set after the
        // update comes from the update.
        ASSERT_FALSE(scene.map->isDirty());
        scene.map->updateUnit(readView<client::UpdateUnitRequest>(c.view));
        EXPECT_EQ(scene.map->isDirty(), c.draws);
    }
}

// The standard opening at the start scale, with fifteen stacks on a land of thirteen loci (the
// last two over the first loci again, each over its bar) and a loaded transport with two cargo
// pictures.
TEST(MapMarkersGolden, TheOpeningViewWithALandBeyondItsLociAndALoadedTransport)
{
    std::vector<Stack> units = standardUnits();
    constexpr uint32_t NOVOSIBIRSK = 82, SEA = 14;
    // The loop takes these in turn through i % 4 and uses i + 1 as the count, so the fifteen
    // stacks can be told apart in the image. Stack 5, for example, is infantry again with a count
    // of 5.
    constexpr uint32_t TYPES[] = {INFANTRY, ARMOUR, AA_GUN, FIGHTER};
    uint32_t unit = 1000;
    // The loci run out after i = 12. The stacks at i = 13 and 14, armour with a count of 14 and AA
    // guns with a count of 15, go back over the first two loci.
    for (uint32_t i = 0; i < 15; ++i)
        units.push_back({NOVOSIBIRSK, ++unit, TYPES[i % 4], 1, i + 1});
    // Two cargo records of one unit each, so both cargo slots are filled and with different
    // pictures.
    units.push_back({SEA, ++unit, TRANSPORT, 4, 2, 0, 1, {{INFANTRY, 4, 1}, {ARMOUR, 4, 1}}});
    MapScene scene(units, 1440, 640);
    // Settles the territories before the only draw, so the image shows the settled order and not
    // the order in which the units were listed.
    scene.map->startGame(readView<client::StartGameRequest>(""));
    scene.draw();
    test::expectMatchesGolden(*scene.markers.scene.window, "map-markers");
}

} // namespace
