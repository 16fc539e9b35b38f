// Every view kind the server writes, read back by the client's record of that kind and, for the
// kinds the robot reacts to, through the robot's dispatcher: each field given to the server's
// writer (every one a value of its own) must come out of the reader's getters under its name.

#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/CloseViewRequest.h"
#include "client/views/NotifySummaryRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/ShutdownRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartNonCombatMovementRequest.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopResearchRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateResearchRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "client/views/EmptyViewRequest.h"
#include "client/views/ViewReading.h"
#include "client/requests/DocumentType.h"
#include "foundation/xml/XmlReader.h"
#include "robot/link/ViewHost.h"
#include "robot/link/ViewRequestDispatcher.h"
#include "server/views/BodilessViews.h"
#include "server/views/CombatMovementViews.h"
#include "server/views/CombatViews.h"
#include "server/views/DeploymentViews.h"
#include "server/views/LandBattleViews.h"
#include "server/views/NonCombatMovementViews.h"
#include "server/views/NotifySummaryRequest.h"
#include "server/views/OpenViewRequest.h"
#include "server/views/ProgressViews.h"
#include "server/views/PurchaseViews.h"
#include "server/views/RaidBattleViews.h"
#include "server/views/ResearchViews.h"
#include "server/views/SeaBattleViews.h"
#include "server/views/UnitMoveViews.h"
#include "server/views/UnitViews.h"
#include "tests/protocol/BothEnds.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using both_ends::Fields;
using both_ends::item;
using both_ends::list;

// What the robot does with a kind: nothing, reads it for its host, or tells its host of it
// without reading the body.
enum class Robot { IGNORES, READS, ANNOUNCES };

using Dump = std::function<std::string(const client::ViewRequest&)>;

// One row of the table: how the server's view is made, which client record reads it, how that
// record is turned into text, the text expected, and what the robot does with the kind.
struct Kind {
    const char* name;
    // Makes the server's view afresh on each call; both tests of a row call it once through
    // written().
    std::function<std::unique_ptr<ViewRequest>()> write;
    // Makes an empty client record, used to read the view into and, for an announced kind, to show
    // what a record holds before anything is read.
    std::function<std::unique_ptr<client::ViewRequest>()> makeRecord;
    // Takes the base class, so that rows of different record types fit in one table; kind() adds
    // the cast.
    Dump dump;
    // What dump must give after reading. For a kind the robot READS, the robot's host must get the
    // same text.
    std::string fields;
    // Decides which outcome TheRobotReadsTheKindsItReactsTo expects for this row.
    Robot robot;
};

// A kind read by the client's record Record, its fields described by describe.
template <typename Record, typename Describe>
Kind kind(const char* name, std::function<std::unique_ptr<ViewRequest>()> write, Describe describe,
          std::string fields, Robot robot = Robot::IGNORES)
{
    // Record is named by the row and the rest is wrapped around it, so the maker and the cast
    // always agree on the type. Robot::IGNORES is the default, and rows for other kinds must say
    // so.
    return Kind{name, std::move(write), [] { return std::make_unique<Record>(); },
                [describe](const client::ViewRequest& record) {
                    // Throws std::bad_cast for a record of another type. RecordingHost relies on
                    // this to notice that the robot's dispatcher called the wrong handler's type.
                    return describe(dynamic_cast<const Record&>(record));
                },
                std::move(fields), robot};
}

// A kind whose meaning is its number: nothing follows "Id", and the client reads nothing.
template <typename ServerKind, typename Record>
Kind bodiless(const char* name, Robot robot = Robot::IGNORES)
{
    // The description and the expected text are both empty, so what these rows check is the id,
    // that nothing is left unread after it, and what the robot does.
    return kind<Record>(name, [] { return std::make_unique<ServerKind>(); }, [](const Record&) { return std::string(); },
                        "", robot);
}

// One unit stack as unit/type/nation/size, so 501/2/1/4 is unit 501 of type 2 and nation 1, size
// 4. It is a template because the battle records of land, sea and raid are read through the same
// getters.
template <typename Stack>
std::string stack(const Stack& s)
{
    return item(s.getUnitId(), s.getUnitType(), s.getNationId(), s.getSize());
}

// Carried units count in getCount, cargo records in getSize.
template <typename Carried>
std::string carried(const Carried& c)
{
    // Chosen at compile time by whether the type has getCount; the other branch is not compiled
    // for that type, so one lacking either getter still works. Both give type/nation/number,
    // without a unit id: addCargoUnit(UT(1), N(4), 6) reads 1/4/6.
    if constexpr (requires { c.getCount(); })
        return item(c.getUnitType(), c.getNationId(), c.getCount());
    else
        return item(c.getUnitType(), c.getNationId(), c.getSize());
}

// A sea attacker also has a destination, after ">", and its cargo in brackets: 522/10/2/3>14[1/2/5
// 2/1/6] is bound for territory 14 with two cargo entries. A stack whose destination was not set
// reads 999.
std::string seaStack(const client::SeaAttackerRecord& s)
{
    return stack(s) + ">" + both_ends::text(s.getDestination()) +
           list(s.getCargoCount(), [&](size_t i) { return carried(s.getCargo(i)); });
}

// The territories of a move in the order they were added, so a path written or read backwards
// gives a different text.
template <typename Path>
std::string path(const Path& p)
{
    return list(p.getPathLength(), [&](size_t i) { return both_ends::text(p.getPath(i)); });
}

// The fields shared by the land battle updates for attacker and defender and the sea battle update
// for the defender. "chosen" is the number from getCasualties, while the dead are a list of their
// own.
template <typename Side>
std::string sides(const Side& v)
{
    return Fields()("site", v.getTerritoryId())("hits", v.getHits())("chosen", v.getCasualties())(
        "alive", list(v.getAliveCount(), [&](size_t i) { return stack(v.getAlive(i)); }))(
        "dead", list(v.getDeadCount(), [&](size_t i) { return stack(v.getDead(i)); }));
}

// For the sides that also have withdrawn units: the land attacker and the sea defender. The land
// defender has no such list and is described by sides() alone.
template <typename Side>
std::string withdrawingSides(const Side& v)
{
    // sides() has already become a string, so the space before the label has to be written out;
    // Fields adds one only within its own chain.
    return sides(v) + " withdrawn=" + list(v.getWithdrawnCount(), [&](size_t i) { return stack(v.getWithdrawn(i)); });
}

// The three fields at the front of the land and sea battle records, for both Start and Update. The
// raid records have no round and are described in their own rows.
template <typename State>
std::string battleRound(const State& v)
{
    return Fields()("site", v.getTerritoryId())("phase", v.getBattlePhase())("round", v.getRound());
}

// For the three Stop records of a battle, whose only field is the territory.
template <typename Site>
std::string site(const Site& v)
{
    return Fields()("site", v.getTerritoryId());
}

// Used for UpdateNation and for each nation of NotifySummary, since both records offer the same
// getters. Each technology is printed as its number.
template <typename Nation>
std::string nationState(const Nation& v)
{
    return Fields()("nation", v.getNationId())("treasury", v.getTreasury())("income", v.getIncome())(
        "technologies", list(v.getTechnologyCount(), [&](size_t i) { return both_ends::text(v.getTechnology(i)); }));
}

// Shared by the view that starts deployment and the one that updates what is left to deploy; both
// are a plain list of type/nation/count or size.
template <typename Deployable>
std::string deployable(const Deployable& v)
{
    return Fields()("units", list(v.getUnitCount(), [&](size_t i) { return carried(v.getUnit(i)); }));
}

// The writer for a view that is complete once constructed; a view that has entries added needs a
// lambda of its own in the row. The values keep the types they are given in the row, hence the
// uint32_t(2) there.
template <typename View, typename... Values>
std::function<std::unique_ptr<ViewRequest>()> writes(Values... values)
{
    // Captured by copy, as the view is built only when the test runs, long after the table was set
    // up.
    return [=] { return std::make_unique<View>(values...); };
}

// Short makers for ids and types, so that the numbers in a row can be matched by eye with the
// numbers in its expected text.
TerritoryId T(uint32_t v) { return TerritoryId(v); }
UnitId U(uint32_t v) { return UnitId(v); }
UnitType UT(uint32_t v) { return UnitType(v); }
NationId N(uint32_t v) { return NationId(v); }
UnitMoveId M(uint32_t v) { return UnitMoveId(v); }

// The labels in the expected texts are chosen by each row's description and are not read from the
// document. Within a row the numbers differ where two fields could be mistaken for each other, so
// a pair written in one order and read in another changes the text. A new kind needs its row here
// to be covered by both tests.
const Kind KINDS[] = {
    bodiless<RefreshRequest, client::EmptyViewRequest<client::ViewRequestId::REFRESH>>("Refresh"),
    bodiless<StopPurchasingRequest, client::EmptyViewRequest<client::ViewRequestId::STOP_PURCHASING>>(
        "StopPurchasing"),
    bodiless<CloseViewRequest, client::CloseViewRequest>("CloseView", Robot::ANNOUNCES),
    bodiless<StopCombatMovementRequest, client::StopCombatMovementRequest>("StopCombatMovement"),
    bodiless<StartNonCombatMovementRequest, client::StartNonCombatMovementRequest>("StartNonCombatMovement"),
    bodiless<StopNonCombatMovementRequest, client::StopNonCombatMovementRequest>("StopNonCombatMovement"),
    bodiless<StartGameRequest, client::StartGameRequest>("StartGame"),
    bodiless<StopCombatRequest, client::StopCombatRequest>("StopCombat"),
    bodiless<ShutdownRequest, client::ShutdownRequest>("Shutdown", Robot::ANNOUNCES),
    bodiless<StopUnitDeploymentRequest, client::StopUnitDeploymentRequest>("StopUnitDeployment"),
    kind<client::UpdateTurnRequest>(
        "UpdateTurn", writes<UpdateTurnRequest>(ActionId(5), N(4)),
        [](const client::UpdateTurnRequest& v) { return Fields()("action", v.getActionId())("nation", v.getNationId()); },
        "action=5 nation=4", Robot::READS),
    kind<client::StopGameRequest>(
        "StopGame", writes<StopGameRequest>(TeamId(2), VerdictId(3)),
        [](const client::StopGameRequest& v) { return Fields()("team", v.getTeamId())("verdict", v.getVerdictId()); },
        "team=2 verdict=3"),
    kind<client::UpdateViewRequest>(
        "UpdateView", writes<UpdateViewRequest>(int32_t(-40), int32_t(25), int32_t(-3)),
        [](const client::UpdateViewRequest& v) {
            // Two of the three values are negative, so a sign lost on the way would show; each has
            // a different size, which tells x, y and zoom apart.
            return Fields()("x", v.getScrollX())("y", v.getScrollY())("zoom", v.getZoomChange());
        },
        "x=-40 y=25 zoom=-3"),
    kind<client::UpdateTerritoryRequest>(
        "UpdateTerritory", writes<UpdateTerritoryRequest>(T(44), TerritoryType(2), N(6)),
        [](const client::UpdateTerritoryRequest& v) {
            // Territory, type and owner are given to the writer in the same order as they are
            // printed: 44, 2 and 6.
            return Fields()("territory", v.getTerritoryId())("type", v.getTerritoryType())("owner", v.getNationId());
        },
        "territory=44 type=2 owner=6"),
    kind<client::UpdateNationRequest>(
        "UpdateNation",
        [] {
            // The nation, treasury and income go to the constructor and the technologies are added
            // after it.
            auto view = std::make_unique<UpdateNationRequest>(N(2), 17, 29);
            // Added as 4 and then 1, so the expected [4 1] also shows that the order is kept and
            // not sorted.
            view->addTechnology(TechnologyId(4));
            view->addTechnology(TechnologyId(1));
            return view;
        },
        [](const client::UpdateNationRequest& v) { return nationState(v); },
        "nation=2 treasury=17 income=29 technologies=[4 1]"),
    kind<client::AddChatTextRequest>(
        "AddChatText", [] { return std::make_unique<AddChatTextRequest>("Berlin: <hold> & wait"); },
        [](const client::AddChatTextRequest& v) { return Fields()("text", v.getText()); },
        "text=Berlin: <hold> & wait"),
    kind<client::RemoveUnitMoveRequest>(
        "RemoveUnitMove", writes<RemoveUnitMoveRequest>(M(812)),
        [](const client::RemoveUnitMoveRequest& v) { return Fields()("move", v.getUnitMoveId()); }, "move=812"),
    kind<client::RemoveUnitRequest>(
        "RemoveUnit", writes<RemoveUnitRequest>(U(377)),
        [](const client::RemoveUnitRequest& v) { return Fields()("unit", v.getUnitId()); }, "unit=377"),
    kind<client::AddUnitRequest>(
        "AddUnit",
        [] {
            // In constructor order: territory 61, unit 230, type 10, nation 5, count 3, moves 2,
            // target 4. The nation of the unit, 5, differs from that of its first cargo entry, 4.
            auto view = std::make_unique<AddUnitRequest>(T(61), U(230), UT(10), N(5), 3, 2, CombatTarget(4));
            view->addCargoUnit(UT(1), N(4), 6);
            // The second entry differs from the first in type, nation and number, so an entry read
            // twice is noticed.
            view->addCargoUnit(UT(2), N(5), 7);
            return view;
        },
        [](const client::AddUnitRequest& v) {
            // The cargo goes through carried(), which takes whichever of getCount and getSize the
            // record has.
            return Fields()("territory", v.getTerritoryId())("unit", v.getUnitId())("type", v.getUnitType())(
                "nation", v.getNationId())("count", v.getCount())("moves", v.getMovesLeft())(
                "target", v.getCombatTarget())(
                "cargo", list(v.getCargoUnitCount(), [&](size_t i) { return carried(v.getCargoUnit(i)); }));
        },
        "territory=61 unit=230 type=10 nation=5 count=3 moves=2 target=4 cargo=[1/4/6 2/5/7]"),
    kind<client::UpdateUnitRequest>(
        "UpdateUnit",
        [] {
            // The last argument is read back through isHighlighted and shown under the label
            // "stranded"; the other numbers are unit 231, nation 6, count 4 and 1 move left.
            auto view = std::make_unique<UpdateUnitRequest>(U(231), N(6), 4, 1, true);
            view->addLadedUnit(UT(2), N(4), 3);
            return view;
        },
        [](const client::UpdateUnitRequest& v) {
            // The update has no territory or type to show, unlike AddUnit, so it has a description
            // of its own.
            return Fields()("unit", v.getUnitId())("nation", v.getNationId())("count", v.getCount())(
                "moves", v.getMovesLeft())("stranded", v.isHighlighted())(
                "laded", list(v.getLadedUnitCount(), [&](size_t i) { return carried(v.getLadedUnit(i)); }));
        },
        "unit=231 nation=6 count=4 moves=1 stranded=yes laded=[2/4/3]"),
    kind<client::StartPurchasingRequest>(
        "StartPurchasing",
        [] {
            // The second number of each unit here is its cost, so 8/24 is type 8 at 24, not 24
            // units.
            auto view = std::make_unique<StartPurchasingRequest>(N(4), 38);
            view->addUnit(UT(1), 3);
            view->addUnit(UT(8), 24);
            return view;
        },
        [](const client::StartPurchasingRequest& v) {
            // Reads getCost, where the row for UpdatePurchased below reads getCount from entries
            // that look alike in the text.
            return Fields()("nation", v.getNationId())("treasury", v.getTreasury())(
                "offer", list(v.getUnitCount(), [&](size_t i) { return item(v.getUnit(i).getUnitType(), v.getUnit(i).getCost()); }));
        },
        "nation=4 treasury=38 offer=[1/3 8/24]"),
    kind<client::UpdatePurchasedRequest>(
        "UpdatePurchased",
        [] {
            // The total of 27 is a value handed to the view and read back as it is; nothing in the
            // row adds up the units.
            auto view = std::make_unique<UpdatePurchasedRequest>(N(5), 27);
            view->addUnit(UT(6), 2);
            view->addUnit(UT(1), 1);
            return view;
        },
        [](const client::UpdatePurchasedRequest& v) {
            // Here the second number is a count: 6/2 is two units of type 6.
            return Fields()("nation", v.getNationId())("total", v.getTotalCost())(
                "bought", list(v.getUnitCount(), [&](size_t i) { return item(v.getUnit(i).getUnitType(), v.getUnit(i).getCount()); }));
        },
        "nation=5 total=27 bought=[6/2 1/1]"),
    kind<client::StartUnitDeploymentRequest>(
        "StartUnitDeployment",
        [] {
            // All the content is added after construction, and the view has no fields besides the
            // list.
            auto view = std::make_unique<StartUnitDeploymentRequest>();
            view->addUnit(UT(3), N(1), 2);
            view->addUnit(UT(9), N(2), 5);
            return view;
        },
        [](const client::StartUnitDeploymentRequest& v) { return deployable(v); }, "units=[3/1/2 9/2/5]"),
    kind<client::UpdateDeployableUnitsRequest>(
        "UpdateDeployableUnits",
        [] {
            // One entry is enough here, since StartUnitDeployment already has two and both are
            // described by deployable().
            auto view = std::make_unique<UpdateDeployableUnitsRequest>();
            view->addUnit(UT(4), N(6), 7);
            return view;
        },
        [](const client::UpdateDeployableUnitsRequest& v) { return deployable(v); }, "units=[4/6/7]"),
    kind<client::UpdateDeployedUnitsRequest>(
        "UpdateDeployedUnits",
        [] {
            // Each entry carries its target and its territory in addition to type, nation and
            // count.
            auto view = std::make_unique<UpdateDeployedUnitsRequest>();
            view->addUnit(UT(2), N(1), 3, CombatTarget(4), T(49));
            view->addUnit(UT(10), N(2), 1, CombatTarget(1), T(77));
            return view;
        },
        [](const client::UpdateDeployedUnitsRequest& v) {
            return Fields()("units", list(v.getUnitCount(), [&](size_t i) {
                const auto& u = v.getUnit(i);
                // Printed in the order of addUnit's arguments: type 2, nation 1, count 3, target
                // 4, territory 49 gives 2/1/3/4/49.
                return item(u.getUnitType(), u.getNationId(), u.getCount(), u.getCombatTarget(), u.getTerritoryId());
            }));
        },
        "units=[2/1/3/4/49 10/2/1/1/77]"),
    kind<client::StartLandBattleRequest>(
        "StartLandBattle",
        [] {
            // The constructor's first values are the battle's territory, phase and round; the
            // units of both sides are added afterwards with ids from 501 for the attackers and 601
            // for the defender, so that a stack on the wrong side stands out.
            auto view = std::make_unique<StartLandBattleRequest>(T(8), BattlePhase(7), 3, false, false, false, false);
            view->addAttacker(U(501), UT(2), N(1), 4);
            view->addAttacker(U(502), UT(6), N(2), 1);
            view->addDefender(U(601), UT(1), N(4), 5);
            return view;
        },
        [](const client::StartLandBattleRequest& v) {
            // The second Fields starts empty and so puts no space before its first label, which is
            // why " attackers" brings its own. The explicit conversion is needed because + between
            // a std::string and a Fields finds no operator: it applies to the chain on the right
            // before the two texts are joined.
            return battleRound(v) + Fields()(
                " attackers", list(v.getAttackerCount(), [&](size_t i) { return stack(v.getAttacker(i)); }))(
                "defenders", list(v.getDefenderCount(), [&](size_t i) { return stack(v.getDefender(i)); })).operator std::string();
        },
        "site=8 phase=7 round=3 attackers=[501/2/1/4 502/6/2/1] defenders=[601/1/4/5]", Robot::READS),
    kind<client::UpdateLandBattleRequest>(
        "UpdateLandBattle", writes<UpdateLandBattleRequest>(T(9), BattlePhase(4), uint32_t(2)),
        [](const client::UpdateLandBattleRequest& v) { return battleRound(v); }, "site=9 phase=4 round=2", Robot::READS),
    kind<client::UpdateLandBattleAttackerRequest>(
        "UpdateLandBattleAttacker",
        [] {
            // Hits 3 and chosen 2 are given in that order. Each of the three lists gets one stack
            // with an id of its own, so a stack read into the wrong list changes the text.
            auto view = std::make_unique<UpdateLandBattleAttackerRequest>(T(10), 3, 2);
            view->addAliveUnit(U(511), UT(2), N(1), 4);
            view->addDeadUnit(U(512), UT(1), N(1), 2);
            view->addWithdrawnUnit(U(513), UT(6), N(2), 1);
            return view;
        },
        [](const client::UpdateLandBattleAttackerRequest& v) { return withdrawingSides(v); },
        "site=10 hits=3 chosen=2 alive=[511/2/1/4] dead=[512/1/1/2] withdrawn=[513/6/2/1]", Robot::READS),
    kind<client::UpdateLandBattleDefenderRequest>(
        "UpdateLandBattleDefender",
        [] {
            // Only living and dead units are added: the defender on land is described by sides(),
            // which has no withdrawn list.
            auto view = std::make_unique<UpdateLandBattleDefenderRequest>(T(11), 5, 4);
            view->addAliveUnit(U(611), UT(1), N(4), 3);
            view->addDeadUnit(U(612), UT(3), N(5), 2);
            return view;
        },
        [](const client::UpdateLandBattleDefenderRequest& v) { return sides(v); },
        "site=11 hits=5 chosen=4 alive=[611/1/4/3] dead=[612/3/5/2]", Robot::READS),
    kind<client::StopLandBattleRequest>(
        "StopLandBattle", writes<StopLandBattleRequest>(T(12)),
        [](const client::StopLandBattleRequest& v) { return site(v); }, "site=12", Robot::READS),
    kind<client::StartSeaBattleRequest>(
        "StartSeaBattle",
        [] {
            // One attacker is left without destination and cargo and the other has both, so the
            // expected text covers the two forms of a sea stack.
            auto view = std::make_unique<StartSeaBattleRequest>(T(13), BattlePhase(6), 4, false, false, false, false);
            view->addAttacker(U(521), UT(8), N(1), 2);
            // addAttacker gives back the stack inside the view, and the reference must be kept as
            // one: setting the destination and cargo on a copy would not reach the view.
            auto& transport = view->addAttacker(U(522), UT(10), N(2), 3);
            transport.setDestination(T(14));
            // Two cargo entries of different nations, 2 and 1, in a stack of nation 2: the nation
            // belongs to each entry and is not taken from the carrier.
            transport.addCargo(UT(1), N(2), 5);
            transport.addCargo(UT(2), N(1), 6);
            view->addDefender(U(621), UT(9), N(4), 7);
            return view;
        },
        [](const client::StartSeaBattleRequest& v) {
            // As for the land battle, the leading space and the explicit conversion join the two
            // parts. Attackers go through seaStack and defenders through stack, so only the
            // attackers show a destination and cargo.
            return battleRound(v) + Fields()(
                " attackers", list(v.getAttackerCount(), [&](size_t i) { return seaStack(v.getAttacker(i)); }))(
                "defenders", list(v.getDefenderCount(), [&](size_t i) { return stack(v.getDefender(i)); })).operator std::string();
        },
        "site=13 phase=6 round=4 attackers=[521/8/1/2>999[] 522/10/2/3>14[1/2/5 2/1/6]] defenders=[621/9/4/7]",
        Robot::READS),
    kind<client::UpdateSeaBattleRequest>(
        "UpdateSeaBattle", writes<UpdateSeaBattleRequest>(T(15), BattlePhase(3), uint32_t(5)),
        [](const client::UpdateSeaBattleRequest& v) { return battleRound(v); }, "site=15 phase=3 round=5", Robot::READS),
    kind<client::UpdateSeaBattleAttackerRequest>(
        "UpdateSeaBattleAttacker",
        [] {
            // The numbers after the territory are hits 4, naval hits 2 and chosen 3, shown in that
            // order as hits, shipHits and chosen.
            auto view = std::make_unique<UpdateSeaBattleAttackerRequest>(T(16), 4, 2, 3);
            view->addAliveUnit(U(531), UT(8), N(1), 1);
            // Again a reference into the view, so that the destination and cargo end up in the
            // dead stack that is written.
            auto& dead = view->addDeadUnit(U(532), UT(10), N(2), 2);
            dead.setDestination(T(17));
            dead.addCargo(UT(1), N(2), 3);
            // Without a destination this stack reads 533/6/1/5>999[], like the living one, while
            // the dead one between them reads >17 and has cargo. That keeps the settings of one
            // list from passing for another's.
            view->addWithdrawnUnit(U(533), UT(6), N(1), 5);
            return view;
        },
        [](const client::UpdateSeaBattleAttackerRequest& v) {
            // sides() does not fit here: there are naval hits besides the hits, and all three
            // lists hold stacks with a destination and cargo.
            return Fields()("site", v.getTerritoryId())("hits", v.getHits())("shipHits", v.getNavalHits())(
                "chosen", v.getCasualties())(
                "alive", list(v.getAliveCount(), [&](size_t i) { return seaStack(v.getAlive(i)); }))(
                "dead", list(v.getDeadCount(), [&](size_t i) { return seaStack(v.getDead(i)); }))(
                "withdrawn", list(v.getWithdrawnCount(), [&](size_t i) { return seaStack(v.getWithdrawn(i)); }));
        },
        "site=16 hits=4 shipHits=2 chosen=3 alive=[531/8/1/1>999[]] dead=[532/10/2/2>17[1/2/3]] "
        "withdrawn=[533/6/1/5>999[]]",
        Robot::READS),
    kind<client::UpdateSeaBattleDefenderRequest>(
        "UpdateSeaBattleDefender",
        [] {
            // Unlike the defender on land this one has withdrawn units, so the row uses
            // withdrawingSides(). Its stacks have no destination.
            auto view = std::make_unique<UpdateSeaBattleDefenderRequest>(T(18), 3, 1);
            view->addAliveUnit(U(631), UT(8), N(4), 2);
            view->addDeadUnit(U(632), UT(9), N(5), 4);
            view->addWithdrawnUnit(U(633), UT(7), N(6), 6);
            return view;
        },
        [](const client::UpdateSeaBattleDefenderRequest& v) { return withdrawingSides(v); },
        "site=18 hits=3 chosen=1 alive=[631/8/4/2] dead=[632/9/5/4] withdrawn=[633/7/6/6]", Robot::READS),
    kind<client::StopSeaBattleRequest>(
        "StopSeaBattle", writes<StopSeaBattleRequest>(T(19)),
        [](const client::StopSeaBattleRequest& v) { return site(v); }, "site=19", Robot::READS),
    kind<client::StartRaidBattleRequest>(
        "StartRaidBattle",
        [] {
            // The owner, nation 5, comes between the territory and the phase, and the phase is 5
            // too; the attacker is of nation 1.
            auto view = std::make_unique<StartRaidBattleRequest>(T(20), N(5), BattlePhase(5));
            view->addAttacker(U(541), UT(7), N(1), 3);
            return view;
        },
        [](const client::StartRaidBattleRequest& v) {
            // Built from Fields alone, since a raid has an owner where battleRound() expects a
            // round.
            return Fields()("site", v.getTerritoryId())("owner", v.getNationId())("phase", v.getBattlePhase())(
                "attackers", list(v.getAttackerCount(), [&](size_t i) { return stack(v.getAttacker(i)); }));
        },
        "site=20 owner=5 phase=5 attackers=[541/7/1/3]", Robot::READS),
    kind<client::UpdateRaidBattleRequest>(
        "UpdateRaidBattle",
        [] {
            // After the phase come hits 3, chosen 2 and damage 9. Both stacks are of type 7, as
            // they may well be in a raid list, and are told apart by id, nation and size.
            auto view = std::make_unique<UpdateRaidBattleRequest>(T(21), BattlePhase(6), 3, 2, 9);
            view->addAliveUnit(U(551), UT(7), N(2), 4);
            view->addDeadUnit(U(552), UT(7), N(1), 5);
            return view;
        },
        [](const client::UpdateRaidBattleRequest& v) {
            // sides() would leave out the phase and the damage, so the fields are listed here in
            // full.
            return Fields()("site", v.getTerritoryId())("phase", v.getBattlePhase())("hits", v.getHits())(
                "chosen", v.getCasualties())("damage", v.getDamage())(
                "alive", list(v.getAliveCount(), [&](size_t i) { return stack(v.getAlive(i)); }))(
                "dead", list(v.getDeadCount(), [&](size_t i) { return stack(v.getDead(i)); }));
        },
        "site=21 phase=6 hits=3 chosen=2 damage=9 alive=[551/7/2/4] dead=[552/7/1/5]", Robot::READS),
    kind<client::StopRaidBattleRequest>(
        "StopRaidBattle", writes<StopRaidBattleRequest>(T(22)),
        [](const client::StopRaidBattleRequest& v) { return site(v); }, "site=22", Robot::READS),
    kind<client::StartCombatRequest>(
        "StartCombat",
        [] {
            // The 3 is read back as the fighters lost and the 2 as the bombers lost.
            auto view = std::make_unique<StartCombatRequest>(3, 2);
            view->addBattleSite(T(23));
            view->addBattleSite(T(24));
            // Optional part of the view: setting it must make hasRocketAttack true and bring
            // nation 6 and damage 5 with it, which is why the flag is compared along with the two
            // values.
            view->setRocketAttack(N(6), 5);
            return view;
        },
        [](const client::StartCombatRequest& v) {
            return Fields()("fightersLost", v.getFighterKills())("bombersLost", v.getBomberKills())(
                "sites", list(v.getBattleSiteCount(), [&](size_t i) { return both_ends::text(v.getBattleSite(i)); }))(
                "rockets", v.hasRocketAttack())("rocketNation", v.getRocketNationId())("rocketDamage", v.getRocketDamage());
        },
        "fightersLost=3 bombersLost=2 sites=[23 24] rockets=yes rocketNation=6 rocketDamage=5", Robot::READS),
    kind<client::UpdateCombatRequest>(
        "UpdateCombat",
        [] {
            // Only the battle sites are sent here, without the losses and rockets of StartCombat.
            // The robot reacts to StartCombat but not to this one, so the row leaves the default
            // Robot::IGNORES.
            auto view = std::make_unique<UpdateCombatRequest>();
            view->addBattleSite(T(25));
            view->addBattleSite(T(26));
            return view;
        },
        [](const client::UpdateCombatRequest& v) {
            // Each site is an id and not a record, so it goes through text() directly.
            return Fields()("sites", list(v.getBattleSiteCount(), [&](size_t i) { return both_ends::text(v.getBattleSite(i)); }));
        },
        "sites=[25 26]"),
    kind<client::StartCombatMovementRequest>(
        "StartCombatMovement", writes<StartCombatMovementRequest>(uint32_t(31), uint32_t(6)),
        [](const client::StartCombatMovementRequest& v) {
            // Treasury first, then the cost, as the writer gets them; UpdateCombatMovement below
            // sends the cost alone.
            return Fields()("treasury", v.getTreasury())("neutralCost", v.getNeutralCost());
        },
        "treasury=31 neutralCost=6"),
    kind<client::UpdateCombatMovementRequest>(
        "UpdateCombatMovement", writes<UpdateCombatMovementRequest>(uint32_t(9)),
        [](const client::UpdateCombatMovementRequest& v) { return Fields()("neutralCost", v.getNeutralCost()); },
        "neutralCost=9"),
    kind<client::AddCombatMoveRequest>(
        "AddCombatMove",
        [] {
            // Two moves are named: 701 is the one added and 702 the one it targets. The numbers
            // after 701 are size 2, min 1 and max 4, and the 5 after 702 is the target step.
            auto view = std::make_unique<AddCombatMoveRequest>(M(701), 2, 1, 4, CombatMoveTarget(3), M(702), 5, U(241),
                                                               UT(10), N(1), 6, true);
            // Path and cargo are lists and are added after construction, the path in the order
            // travelled: [27 28].
            view->addPathTerritory(T(27));
            view->addPathTerritory(T(28));
            // The two entries agree in type and nation and differ only in the number, 7 and 8, so
            // entries merged or read twice are noticed.
            view->addCargoUnit(UT(1), N(1), 7);
            view->addCargoUnit(UT(1), N(1), 8);
            return view;
        },
        [](const client::AddCombatMoveRequest& v) {
            // The labels follow the constructor's order, from the move to the closed flag, which
            // makes it easy to hold the expected text against the arguments.
            return Fields()("move", v.getUnitMoveId())("size", v.getSize())("min", v.getMinSize())(
                "max", v.getMaxSize())("target", v.getCombatMoveTarget())("targetMove", v.getTargetUnitMoveId())(
                "targetStep", v.getTargetStep())("unit", v.getUnitId())("type", v.getUnitType())(
                "nation", v.getNationId())("moves", v.getMovesAllowed())("closed", v.isClosed())("path", path(v))(
                "cargo", list(v.getCargoUnitCount(), [&](size_t i) { return carried(v.getCargoUnit(i)); }));
        },
        "move=701 size=2 min=1 max=4 target=3 targetMove=702 targetStep=5 unit=241 type=10 nation=1 moves=6 "
        "closed=yes path=[27 28] cargo=[1/1/7 1/1/8]"),
    kind<client::UpdateCombatMoveRequest>(
        "UpdateCombatMove",
        [] {
            // Three units are involved, with ids that must not be mixed up: 251 is the target, 252
            // the one moving and, set below, 253 the one it is laded onto. The 3 after the move's
            // id is the number of steps, followed by size 2, min 1 and max 5.
            auto view = std::make_unique<UpdateCombatMoveRequest>(M(711), 3, 2, 1, 5, true, CombatMoveTarget(2), T(29),
                                                                  U(251), M(712), 4, U(252), UT(10), N(2), 6);
            // The territory to unlade in and the unit laded onto are not among the constructor's
            // arguments. They are set here so that the row compares real values, 30 and 253.
            view->setUnladeTerritory(T(30));
            view->setLadedOnto(U(253));
            view->addPathTerritory(T(31));
            // Laded and unladed cargo are separate lists with like entries; the types 1 and 2 and
            // the numbers 7 and 8 show which list an entry came from.
            view->addLadedCargoUnit(UT(1), N(2), 7);
            view->addUnladedCargoUnit(UT(2), N(2), 8);
            return view;
        },
        [](const client::UpdateCombatMoveRequest& v) {
            // The fields appear in a different order from AddCombatMove's, and the territory to
            // unlade in is shown before the target. Only the text depends on the order of these
            // calls, as the record has been read completely by then.
            return Fields()("move", v.getUnitMoveId())("steps", v.getSteps())("size", v.getSize())(
                "min", v.getMinSize())("max", v.getMaxSize())("closed", v.isClosed())(
                "unlade", v.getUnladeTerritoryId())("target", v.getCombatMoveTarget())(
                "targetTerritory", v.getTargetTerritoryId())("targetUnit", v.getTargetUnitId())(
                "targetMove", v.getTargetUnitMoveId())("targetStep", v.getTargetStep())("unit", v.getUnitId())(
                "type", v.getUnitType())("nation", v.getNationId())("moves", v.getMovesAllowed())(
                "ladedOnto", v.getLadedOnto())("path", path(v))(
                "laded", list(v.getLadedCargoUnitCount(), [&](size_t i) { return carried(v.getLadedCargoUnit(i)); }))(
                "unladed", list(v.getUnladedCargoUnitCount(), [&](size_t i) { return carried(v.getUnladedCargoUnit(i)); }));
        },
        "move=711 steps=3 size=2 min=1 max=5 closed=yes unlade=30 target=2 targetTerritory=29 targetUnit=251 "
        "targetMove=712 targetStep=4 unit=252 type=10 nation=2 moves=6 ladedOnto=253 path=[31] laded=[1/2/7] "
        "unladed=[2/2/8]"),
    kind<client::AddNonCombatMoveRequest>(
        "AddNonCombatMove",
        [] {
            // Here the unit, its type, nation and moves come before size 2, min 1 and max 3, where
            // AddCombatMove gives the sizes first. Check the order when copying a row from one
            // kind to the other.
            auto view = std::make_unique<AddNonCombatMoveRequest>(M(721), U(261), UT(10), N(4), 5, 2, 1, 3,
                                                                  NonCombatMoveTarget(3), M(722), 4, true, true);
            view->addPathTerritory(T(32));
            view->addPathTerritory(T(33));
            // As in AddCombatMove, two entries that differ only in their number, 6 and 7.
            view->addCargoUnit(UT(1), N(4), 6);
            view->addCargoUnit(UT(1), N(4), 7);
            return view;
        },
        [](const client::AddNonCombatMoveRequest& v) {
            // The transport flag is found in this record and not in that of a combat move, so the
            // two rows cannot share one description.
            return Fields()("move", v.getUnitMoveId())("unit", v.getUnitId())("type", v.getUnitType())(
                "nation", v.getNationId())("moves", v.getMovesAllowed())("size", v.getSize())("min", v.getMinSize())(
                "max", v.getMaxSize())("target", v.getNonCombatMoveTarget())("targetMove", v.getTargetUnitMoveId())(
                "targetStep", v.getTargetStep())("closed", v.isClosed())("transport", v.isTransport())(
                "path", path(v))(
                "cargo", list(v.getCargoUnitCount(), [&](size_t i) { return carried(v.getCargoUnit(i)); }));
        },
        "move=721 unit=261 type=10 nation=4 moves=5 size=2 min=1 max=3 target=3 targetMove=722 targetStep=4 "
        "closed=yes transport=yes path=[32 33] cargo=[1/4/6 1/4/7]"),
    kind<client::UpdateNonCombatMoveRequest>(
        "UpdateNonCombatMove",
        [] {
            // The moves allowed, 6, follow the unit's id directly. Territory 34 is the last one
            // reached, and the two numbers after move 732 are the target step 4 and the number of
            // steps 5.
            auto view = std::make_unique<UpdateNonCombatMoveRequest>(M(731), U(271), 6, UT(1), N(5), 3, 2, 7,
                                                                     NonCombatMoveTarget(2), T(34), U(272), M(732), 4,
                                                                     5, true);
            // These two setters account for four of the fields compared: hasUnladeTerritory and
            // isLaded must become true, and the ids 35 and 273 must come along.
            view->setUnladeTerritory(T(35));
            view->setLadedOnto(U(273));
            view->addPathTerritory(T(36));
            // The path ends in 34, the territory given above as the last one reached. As 36 comes
            // before 34, the expected [36 34] also shows that the path is not sorted.
            view->addPathTerritory(T(34));
            view->addCargoUnit(UT(2), N(5), 8);
            return view;
        },
        [](const client::UpdateNonCombatMoveRequest& v) {
            // Both flags are printed beside the values they belong to, so a value that arrives
            // without its flag, or the other way round, is seen.
            return Fields()("move", v.getUnitMoveId())("unit", v.getUnitId())("moves", v.getMovesAllowed())(
                "type", v.getUnitType())("nation", v.getNationId())("size", v.getSize())("min", v.getMinSize())(
                "max", v.getMaxSize())("target", v.getNonCombatMoveTarget())("reached", v.getLastTerritoryId())(
                "targetUnit", v.getTargetUnitId())("targetMove", v.getTargetUnitMoveId())(
                "targetStep", v.getTargetStep())("unlades", v.hasUnladeTerritory())(
                "unlade", v.getUnladeTerritoryId())("laded", v.isLaded())("ladedOnto", v.getLadedOnto())(
                "steps", v.getSteps())("closed", v.isClosed())("path", path(v))(
                "cargo", list(v.getCargoUnitCount(), [&](size_t i) { return carried(v.getCargoUnit(i)); }));
        },
        "move=731 unit=271 moves=6 type=1 nation=5 size=3 min=2 max=7 target=2 reached=34 targetUnit=272 "
        "targetMove=732 targetStep=4 unlades=yes unlade=35 laded=yes ladedOnto=273 steps=5 closed=yes "
        "path=[36 34] cargo=[2/5/8]"),
    kind<client::OpenViewRequest>(
        "OpenView",
        [] {
            // Two units and two territories, each pair differing in nearly every field, so that a
            // field taken from the neighboring entry shows up.
            auto view = std::make_unique<OpenViewRequest>();
            view->addUnit(T(37), U(281), UT(10), N(2), 3, 2, CombatTarget(4));
            // Names no unit, as it belongs to the one added last, 281. It therefore has to stand
            // before the next addUnit: only the first unit is expected with [1/2/5], and the
            // second with [].
            view->addLadedUnit(UT(1), N(2), 5);
            view->addUnit(T(38), U(282), UT(1), N(6), 7, 1, CombatTarget(2));
            // The last two arguments are capital and impassable. This territory has no/yes and the
            // next yes/no, so flags read in the wrong order would change both entries.
            view->addTerritory(T(37), TerritoryType(2), N(3), 0, false, true);
            view->addTerritory(T(38), TerritoryType(1), N(6), 8, true, false);
            return view;
        },
        [](const client::OpenViewRequest& v) {
            // The client reads all of this, but for the robot the kind is only announced: its host
            // must get a record that has not been filled.
            return Fields()("units", list(v.getUnitCount(), [&](size_t i) {
                const auto& u = v.getUnit(i);
                // The territory comes before the unit's id, as in addUnit: 37/281/10/2/3/2/4 is
                // followed by the laded units in brackets.
                return item(u.getTerritoryId(), u.getUnitId(), u.getUnitType(), u.getNationId(), u.getCount(),
                            u.getMovesLeft(), u.getCombatTarget()) +
                       list(u.getLadedUnitCount(), [&](size_t j) { return carried(u.getLadedUnit(j)); });
            }))("territories", list(v.getTerritoryCount(), [&](size_t i) {
                const auto& t = v.getTerritory(i);
                // The two flags are printed as yes or no by item(), like any other value.
                return item(t.getTerritoryId(), t.getTerritoryType(), t.getNationId(), t.getProductionValue(),
                            t.isCapital(), t.isImpassable());
            }));
        },
        "units=[37/281/10/2/3/2/4[1/2/5] 38/282/1/6/7/1/2[]] territories=[37/2/3/0/no/yes 38/1/6/8/yes/no]",
        Robot::ANNOUNCES),
    kind<client::StartResearchRequest>(
        "StartResearch",
        [] {
            // Treasury 42 and at most 8 attempts; the technologies are added afterwards and read
            // as [3 5].
            auto view = std::make_unique<StartResearchRequest>(42, 8);
            view->addTechnology(TechnologyId(3));
            view->addTechnology(TechnologyId(5));
            return view;
        },
        [](const client::StartResearchRequest& v) {
            // The label largestDice stands for getMaxAttempts, as dice does for getAttempts in
            // UpdateResearch.
            return Fields()("treasury", v.getTreasury())("largestDice", v.getMaxAttempts())(
                "technologies", list(v.getTechnologyCount(), [&](size_t i) { return both_ends::text(v.getTechnology(i)); }));
        },
        "treasury=42 largestDice=8 technologies=[3 5]"),
    kind<client::UpdateResearchRequest>(
        "UpdateResearch", writes<UpdateResearchRequest>(uint32_t(3), uint32_t(15)),
        [](const client::UpdateResearchRequest& v) {
            // The cost of 15 is handed to the view together with the 3 attempts; the row does not
            // work one out from the other.
            return Fields()("dice", v.getAttempts())("cost", v.getInvestmentCost());
        },
        "dice=3 cost=15"),
    kind<client::StopResearchRequest>(
        "StopResearch",
        [] {
            // Sends the nation along with its technologies, which the other two research views do
            // not.
            auto view = std::make_unique<StopResearchRequest>(N(5));
            view->addTechnology(TechnologyId(6));
            return view;
        },
        [](const client::StopResearchRequest& v) {
            return Fields()("nation", v.getNationId())(
                "technologies", list(v.getTechnologyCount(), [&](size_t i) { return both_ends::text(v.getTechnology(i)); }));
        },
        "nation=5 technologies=[6]"),
    kind<client::NotifySummaryRequest>(
        "NotifySummary",
        [] {
            // A list of nations, each with a list of technologies inside.
            auto view = std::make_unique<NotifySummaryRequest>();
            view->addSummary(N(6), 33, 24);
            // addSummary gives back the summary just added, so the technology goes to nation 2
            // alone. Nation 6 keeps an empty list, which shows that an entry without technologies
            // is read and does not take those of the next.
            view->addSummary(N(2), 19, 25).addTechnology(TechnologyId(2));
            return view;
        },
        [](const client::NotifySummaryRequest& v) {
            // The braces mark where one nation ends, as nationState() puts spaces between its own
            // fields as well.
            return list(v.getSummaryCount(), [&](size_t i) { return "{" + nationState(v.getSummary(i)) + "}"; });
        },
        "[{nation=6 treasury=33 income=24 technologies=[]} {nation=2 treasury=19 income=25 technologies=[2]}]"),
};

// A failure names the kind, not the bytes of its row.
void PrintTo(const Kind& row, std::ostream* out) { *out << row.name; }

// The fixture holds nothing itself: both tests below run once for each row and get it from
// GetParam().
class ViewsBothEnds : public ::testing::TestWithParam<Kind> {};

// The view as the server writes it, parsed, with the reader standing after "Id" and the number
// read.
struct Written {
    // Owned here because the reader works on it. It is declared before the reader, so it is
    // destroyed after it, and being on the heap it keeps its address when Written is returned or
    // moved.
    std::unique_ptr<XmlElement> document;
    std::unique_ptr<XmlReader> reader;
    client::ViewRequestId id;
};

// The part the two tests share: writes the row's view with the server's code and reads as far as
// the id. What follows is left to the caller, the client's record in one test and the robot's
// dispatcher in the other.
Written written(const Kind& kind)
{
    Written w;
    // The view and its bytes are temporaries that end with this statement; from here on there is
    // only the parsed document.
    w.document = both_ends::parse(*formatViewRequest(*kind.write()));
    w.reader = std::make_unique<XmlReader>(*w.document);
    // Reading the type moves the reader on to the id, so this call is needed for the next one and
    // not only as a check.
    EXPECT_EQ(client::readDocumentType(*w.reader), std::string(client::ViewRequest::TYPE));
    w.reader->read(w.id);
    return w;
}

// Reads the view into the client's record and compares all that the row describes. The id is
// compared first, to see that the row pairs the server's view with the record of the same kind.
TEST_P(ViewsBothEnds, TheClientReadsWhatTheServerWrote)
{
    Written w = written(GetParam());
    const std::unique_ptr<client::ViewRequest> record = GetParam().makeRecord();
    EXPECT_EQ(w.id, record->getId());
    // Reads the body from where written() left the reader, straight after the id. For a bodiless
    // kind there is nothing to read.
    client::readViewRecord(*w.reader, *record);
    // Catches a field that the server writes and the record does not know, which the comparison of
    // the texts would not reveal.
    EXPECT_FALSE(w.reader->hasNext()) << "elements left unread";
    EXPECT_EQ(GetParam().dump(*record), GetParam().fields);
}

// Tells what each view it is handed holds, through the kind's own description.
class RecordingHost : public robot::ViewHost {
public:
    // Keeps a reference, so the Dump must outlive the host; the test passes the one in its
    // parameter, which lasts for the whole test.
    explicit RecordingHost(const Dump& dump) : m_dump(dump) {}

    // All handlers pass their view to seen(), whatever its kind, so one call from the dispatcher
    // makes one entry. A handler missing here would make the robot's test of a kind that needs it
    // find no entry.
    void onUpdateTurn(const client::UpdateTurnRequest& v) override { seen(v); }
    void onCloseView(const client::CloseViewRequest& v) override { seen(v); }
    void onShutdownRequest(const client::ShutdownRequest& v) override { seen(v); }
    void onStopLandBattle(const client::StopLandBattleRequest& v) override { seen(v); }
    void onStopSeaBattle(const client::StopSeaBattleRequest& v) override { seen(v); }
    void onStartLandBattle(const client::StartLandBattleRequest& v) override { seen(v); }
    void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& v) override { seen(v); }
    void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& v) override { seen(v); }
    void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& v) override { seen(v); }
    void onStartSeaBattle(const client::StartSeaBattleRequest& v) override { seen(v); }
    void onOpenView(const client::OpenViewRequest& v) override { seen(v); }
    void onUpdateLandBattle(const client::UpdateLandBattleRequest& v) override { seen(v); }
    void onUpdateSeaBattle(const client::UpdateSeaBattleRequest& v) override { seen(v); }
    void onStartRaidBattle(const client::StartRaidBattleRequest& v) override { seen(v); }
    void onStartCombat(const client::StartCombatRequest& v) override { seen(v); }
    void onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& v) override { seen(v); }
    void onUpdateRaidBattle(const client::UpdateRaidBattleRequest& v) override { seen(v); }
    void onStopRaidBattle(const client::StopRaidBattleRequest& v) override { seen(v); }

    // One text for each handler called, in the order of the calls. The test compares the whole
    // list, so a view delivered twice fails as well.
    std::vector<std::string> seenViews;

private:
    // Describes the view with the description of the row under test, not one chosen by the
    // handler, so a view of another type makes the cast in kind() throw.
    void seen(const client::ViewRequest& view)
    {
        try {
            seenViews.push_back(m_dump(view));
        } catch (const std::bad_cast&) {
            // Recorded as a text that no row expects. The test then fails on its comparison, and
            // the exception does not pass through the dispatcher.
            seenViews.push_back("another kind");
        }
    }

    const Dump& m_dump;
};

// Sends the same written view through the robot's dispatcher and checks what reaches its host:
// nothing, the full content, or a record left at its defaults, depending on the row.
TEST_P(ViewsBothEnds, TheRobotReadsTheKindsItReactsTo)
{
    Written w = written(GetParam());
    // Declared before the dispatcher, which is given a pointer to it, so the host is still there
    // when the dispatcher is destroyed.
    RecordingHost host(GetParam().dump);
    robot::ViewRequestDispatcher dispatcher(&host);
    // The dispatcher gets the id already read and a reader standing just after it, the same
    // position from which the client's record was read.
    dispatcher.dispatch(w.id, *w.reader);
    switch (GetParam().robot) {
    case Robot::IGNORES:
        // The host must not be told at all, not even with an empty view.
        EXPECT_TRUE(host.seenViews.empty());
        break;
    case Robot::READS:
        // Exactly one entry, equal to the text the client's record gave, so client and robot must
        // agree on each field of the view.
        EXPECT_EQ(host.seenViews, std::vector<std::string>{GetParam().fields});
        break;
    case Robot::ANNOUNCES: // a record at its defaults
        // The expected text is made from a fresh record, since these handlers are called without
        // the body being read. For OpenView this means that units 281 and 282, though written,
        // must not appear.
        EXPECT_EQ(host.seenViews, std::vector<std::string>{GetParam().dump(*GetParam().makeRecord())});
        break;
    }
}

// The names from the table tell the tests apart, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EveryKind, ViewsBothEnds, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
