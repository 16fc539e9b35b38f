/*
 * Tests what ending the combat movement does with the moves announced in it: what refuses the end,
 * and how an accepted end turns the moves into battle plans, arrivals, losses and costs. FrontTurn
 * holds a whole game and drives the referee by requests; a test places units, enters the action,
 * announces moves, scripts the dice where they are rolled, and ends the action. The results are
 * read from the model, from the views the player received, and from a census of units taken before
 * and after, which shows that nothing is lost or counted twice. Some tests go on into the combat
 * resolution to show how the plans are fought.
 */
#include "foundation/ids/TechnologyId.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/containers/ByteBuffer.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/FlakReport.h"
#include "server/model/InvaderUnit.h"
#include "server/model/RocketAttackReport.h"
#include "server/model/SavedGame.h"
#include "server/model/Territory.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/sequence/FrontBoard.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const NationId& GERMANY = NationId::GERMANY;
const NationId& BRITAIN = NationId::UNITED_KINGDOM;
const NationId& JAPAN = NationId::JAPAN;

// The kinds of view the end of the combat movement sends, by name.
std::string kindOf(const std::string& document)
{
    static const std::map<std::string, std::string> NAMES = {
        {"1", "Refresh"},        {"25", "UpdateTurn"},      {"30", "StopCombatMovement"}, {"39", "RemoveUnitMove"},
        {"71", "AddUnit"},       {"103", "UpdateUnit"},     {"105", "RemoveUnit"},        {"129", "UpdateTerritory"},
        {"140", "UpdateNation"}, {"144", "StartCombat"},    {"127", "UpdateCombatMovement"}};
    const std::string body = viewBody(document);
    // The body must begin with <Id>, whose 4 characters are skipped. For <Id>25</Id> the closing
    // tag is found at 6, so 6 - 4 = 2 characters are taken, giving 25.
    const std::string id = body.substr(4, body.find("</Id>") - 4);
    auto name = NAMES.find(id);
    // An id missing from the table is returned with its number, so an unexpected view shows up in
    // a failed comparison and is not dropped.
    return name == NAMES.end() ? "view " + id : name->second;
}

// The move that a BeginMove response names.
UnitMoveId moveIdOf(const BeginMoveResponse& response)
{
    // The id is read from the written document, as a client would see it. For
    // <UnitMoveId>7</UnitMoveId> the text from the end of the opening tag to the next angle
    // bracket is 7. The tag must be there, as its position is used without a check.
    XmlWriter writer("Zel");
    response.write(writer);
    auto document = XmlFormatter::format(*writer.getRoot());
    // Built from the data and its length, so no terminating zero is needed.
    const std::string text(reinterpret_cast<const char*>(document->getData()), document->getLimit());
    const std::string tag = "<UnitMoveId>";
    const size_t at = text.find(tag) + tag.size();
    return UnitMoveId(static_cast<uint32_t>(std::stoul(text.substr(at, text.find('<', at) - at))));
}

// The front with a joined player of every nation, the rules over scripted dice, Germany to move.
class FrontTurn {
public:
    // One player holds all five nations, so requests of the attacker and of the defender can both
    // be sent in its name. It gets its nations before it joins, and it joins before the session
    // starts.
    FrontTurn()
    {
        model.newGame(FrontBoard());
        for (const NationId* id : {&GERMANY, &JAPAN, &BRITAIN, &NationId::UNITED_STATES, &NationId::SOVIET_UNION})
            player->addNation(*id);
        server.openSession();
        server.join(player);
        server.startSession();
    }

    Nation* nation(const NationId& id) { return model.nation(id); }
    Territory* at(uint32_t id) { return model.territory(TerritoryId(id)); }
    CombatUnit* place(const UnitType& type, uint32_t territory, uint32_t count = 1, const NationId& owner = GERMANY)
    {
        return model.createCombatUnit(type, nation(owner), count, at(territory));
    }
    // Enters the combat movement with the units placed so far; its views are dropped.
    void enter()
    {
        // The action is started at the referee directly, with no turn played up to it. Dropping
        // the views means that a later look at them shows only what the test itself caused.
        referee.start(ActionId::COMBAT_MOVEMENT);
        player->take();
    }

    UnitMoveId begin(const UnitId& unit)
    {
        BeginMoveResponse response;
        referee.beginMove(*player, BeginMoveRequest(unit), response);
        // An EXPECT, so a refused begin is reported with the unit's id but does not stop the test
        // here.
        EXPECT_TRUE(response.isAccepted()) << "begin " << unit.value();
        return moveIdOf(response);
    }
    bool to(const UnitMoveId& move, uint32_t territory)
    {
        // Acceptance is returned and not checked here, because some tests ask for steps that must
        // be refused; the helpers below do the same.
        MoveToTerritoryResponse response;
        referee.moveToTerritory(*player, MoveToTerritoryRequest(move, TerritoryId(territory)), response);
        return response.isAccepted();
    }
    bool toUnit(const UnitMoveId& move, const CombatUnit* unit)
    {
        MoveToUnitResponse response;
        referee.moveToUnit(*player, MoveToUnitRequest(move, unit->unitId()), response);
        return response.isAccepted();
    }
    bool unlade(const UnitMoveId& move, uint32_t territory)
    {
        UnladeToTerritoryResponse response;
        referee.unladeToTerritory(*player, UnladeToTerritoryRequest(move, TerritoryId(territory)), response);
        return response.isAccepted();
    }
    bool resize(const UnitMoveId& move, int32_t change)
    {
        ChangeMoveSizeResponse response;
        referee.changeMoveSize(*player, ChangeMoveSizeRequest(move, change), response);
        return response.isAccepted();
    }
    bool abort(const UnitMoveId& move)
    {
        AbortMoveResponse response;
        referee.abortMove(*player, AbortMoveRequest(move), response);
        return response.isAccepted();
    }
    bool end(const UnitMoveId& move)
    {
        EndMoveResponse response;
        referee.endMove(*player, EndMoveRequest(move), response);
        return response.isAccepted();
    }
    // A whole move of size units of the stack (or cargo stack) through the territories, ended.
    UnitMoveId move(const UnitId& unit, const std::vector<uint32_t>& path, uint32_t size = 1)
    {
        // A new move has size 1, so the request asks for the difference: a size of 3 is a change
        // of 2, and for size 1 nothing is sent. The id may be that of a stack or of cargo. The
        // path leaves out the start and names only territories; a move onto a unit is put together
        // from the single calls.
        UnitMoveId id = begin(unit);
        if (size > 1) {
            EXPECT_TRUE(resize(id, static_cast<int32_t>(size - 1)));
        }
        for (uint32_t territory : path)
            EXPECT_TRUE(to(id, territory)) << "step to " << territory;
        EXPECT_TRUE(end(id));
        return id;
    }
    bool endAction()
    {
        EndActionResponse response;
        referee.endAction(*player, EndActionRequest(), response);
        return response.isAccepted();
    }
    // A battle request of the combat resolution that names only the site; whether it was accepted.
    template <auto POSTER, typename Request, typename Response>
    bool atSite(uint32_t site)
    {
        // The member function to call is a template argument, so one body serves the battle
        // requests that carry nothing but the site: begin, end, both sides' fire and the removal
        // of casualties.
        Response response;
        (referee.*POSTER)(*player, Request(TerritoryId(site)), response);
        return response.isAccepted();
    }
    bool beginBattle(uint32_t site) { return atSite<&Referee::beginBattle, BeginBattleRequest, BeginBattleResponse>(site); }
    bool endBattle(uint32_t site) { return atSite<&Referee::endBattle, EndBattleRequest, EndBattleResponse>(site); }
    // The phase of the battle in progress at the site; 0 when the request is refused.
    uint32_t battlePhase(uint32_t site)
    {
        GetBattleStateResponse response;
        referee.getBattleState(*player, GetBattleStateRequest(TerritoryId(site)), response);
        return response.isAccepted() ? response.phase().value() : 0;
    }
    std::vector<std::string> kinds()
    {
        // Taking the views empties the player's list, so a second call returns only what arrived
        // in between. Tests rely on this to show that a refused request sent nothing.
        std::vector<std::string> names;
        for (const std::string& document : player->take())
            names.push_back(kindOf(document));
        return names;
    }

    // The stacks of the type and nation in the territory.
    std::vector<CombatUnit*> stacks(uint32_t territory, const UnitType& type, const NationId& owner = GERMANY)
    {
        // A territory can hold several stacks of one type and nation, for instance when a part was
        // split off and committed, so callers get a list. The pointers belong to the model and
        // must not be used once it has removed the stack.
        std::vector<CombatUnit*> found;
        std::unique_ptr<CombatForce> units(model.territoryUnits(*at(territory)));
        while (units->hasNext()) {
            CombatUnit* unit = units->next();
            if (unit->unitType() == type && unit->nation()->nationId() == owner)
                found.push_back(unit);
        }
        return found;
    }
    uint32_t unitsIn(uint32_t territory, const UnitType& type, const NationId& owner = GERMANY)
    {
        uint32_t count = 0;
        for (CombatUnit* unit : stacks(territory, type, owner))
            count += unit->count();
        return count;
    }
    std::vector<InvaderUnit*> invaders(uint32_t site)
    {
        // The site must have a battle plan, as the result of findBattlePlan is used without a
        // check; the same holds for refuges.
        std::vector<InvaderUnit*> found;
        std::unique_ptr<InvaderForce> force(model.findBattlePlan(*at(site))->invaders());
        while (force->hasNext())
            found.push_back(force->next());
        return found;
    }
    std::vector<uint32_t> refuges(uint32_t site)
    {
        std::vector<uint32_t> found;
        std::unique_ptr<Terrain> terrain(model.findBattlePlan(*at(site))->refuges());
        while (terrain->hasNext())
            found.push_back(terrain->next()->territoryId().value());
        return found;
    }
    static uint32_t cargoOf(InvaderUnit* ship)
    {
        uint32_t count = 0;
        // The loop has no step of its own because next() advances it. Cargo bound ashore is
        // counted here together with cargo that stays aboard.
        for (auto cargo = ship->cargo(); cargo.hasNext();)
            count += cargo.next()->count();
        return count;
    }
    static uint32_t cargoOf(CombatUnit* carrier, const NationId& owner)
    {
        uint32_t count = 0;
        for (auto cargo = carrier->cargo(); cargo.hasNext();) {
            CombatUnitCargo* aboard = cargo.next();
            if (aboard->nation()->nationId() == owner)
                count += aboard->count();
        }
        return count;
    }

    // Every unit of each type: on the board and aboard, attacking in the battle plans and aboard
    // the attacking ships. Bombarding battleships are counted in their zone and cargo bound
    // ashore where it lands, as each is one unit seen in two places.
    std::map<uint32_t, uint32_t> census()
    {
        // Keyed by type only, without nation or place, so a unit that changes hands or moves
        // leaves the result the same. That is why a census before the end can be compared with one
        // after it.
        std::map<uint32_t, uint32_t> counts;
        std::unique_ptr<CombatForce> units(model.combatUnits());
        while (units->hasNext()) {
            CombatUnit* unit = units->next();
            counts[unit->unitType().value()] += unit->count();
            for (auto cargo = unit->cargo(); cargo.hasNext();) {
                CombatUnitCargo* aboard = cargo.next();
                counts[aboard->unitType().value()] += aboard->count();
            }
        }
        std::unique_ptr<BattlePlanIterator> plans(model.battlePlans());
        while (plans->hasNext()) {
            BattlePlan* plan = plans->next();
            // The kind of site decides about battleships. Against land they bombard from a sea
            // zone, where the count of the board has them already; in a sea battle they are
            // ordinary attackers and are counted from the plan.
            const bool land = plan->territory()->territoryType() == TerritoryType::LAND;
            std::unique_ptr<InvaderForce> force(plan->invaders());
            while (force->hasNext()) {
                InvaderUnit* invader = force->next();
                if (!land || invader->unitType() != UnitType::BATTLESHIP)
                    counts[invader->unitType().value()] += invader->count();
                for (auto cargo = invader->cargo(); cargo.hasNext();) {
                    // Cargo marked as unladen is found again where it lands, either as an attacker
                    // in the plan of the shore or as a stack on the board. Counting it aboard too
                    // would double it.
                    InvaderCargo* aboard = cargo.next();
                    if (!aboard->unladen())
                        counts[aboard->unitType().value()] += aboard->count();
                }
            }
        }
        // Comparing two maps compares their keys too, so an entry of 0 would differ from a missing
        // one although both mean no unit.
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    }

    // The order of these members matters, as later ones are built from earlier ones: the player
    // and the bridge from the server, the dice from the scripted faces, and the referee from dice,
    // model and bridge.
    GameModel model;
    ServerStandIn server;
    std::shared_ptr<RecordingPlayer> player = server.connect("player");
    GuiBridge bridge{server};
    ScriptedFaces faces;
    Dice dice{faces.generator()};
    SequencedReferee referee{dice, model, bridge};
};

// The game comes in as a base, so tests call its helpers without a prefix. Tests that run a table
// build another FrontTurn for a row, so rows share neither board nor dice.
class CombatEnd : public ::testing::Test, public FrontTurn {};

// --- The checks before anything is carried out ---

TEST_F(CombatEnd, EndingIsRefusedWhileAMoveIsCurrentOpenOrClosed)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 10);
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    transport->addCargo(UnitType::INFANTRY, nation(GERMANY), 1);
    enter();

    UnitMoveId open = begin(infantry->unitId());
    ASSERT_TRUE(to(open, 20));
    player->take();
    EXPECT_FALSE(endAction()) << "a current open move";
    // This move is complete and stays in the book, so the next refusal is caused by the landing
    // alone.
    EXPECT_TRUE(end(open));

    UnitMoveId landing = begin(transport->unitId());
    ASSERT_TRUE(to(landing, 42));
    // Unlading closes the move but does not end it. It is still the current one, and that alone
    // must keep the action from ending.
    ASSERT_TRUE(unlade(landing, 22));
    player->take();
    EXPECT_FALSE(endAction()) << "a current move closed by its unlading";
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(referee.currentAction(), ActionId::COMBAT_MOVEMENT);
    EXPECT_FALSE(model.hasBattlePlan(*at(20)));

    EXPECT_TRUE(end(landing));
    EXPECT_TRUE(endAction());
    EXPECT_EQ(referee.currentAction(), ActionId::RESOLVE_COMBAT);
}

TEST_F(CombatEnd, TheNeutralityCostMustBeAffordableAndIsPaidOnLeaving)
{
    struct Case {
        const char* what;
        uint32_t treasury;
        bool ends;
        uint32_t left;
    };
    // Neutral land costs 3, so the two entered here cost 6 together: 5 is refused and stays
    // untouched, 6 leaves 0, and 10 leaves 4.
    const Case CASES[] = {{"one short of the cost of two neutral lands", 5, false, 5},
                          {"exactly the cost", 6, true, 0},
                          {"more than the cost", 10, true, 4}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        FrontTurn turn;
        CombatUnit* infantry = turn.place(UnitType::INFANTRY, 10, 2);
        turn.enter();
        turn.move(infantry->unitId(), {30});
        turn.move(infantry->unitId(), {31});
        Nation* germany = turn.nation(GERMANY);
        // Emptied and filled again so that it holds exactly the row's sum. This happens after the
        // moves are announced, so it is the end of the action that meets the short treasury.
        germany->withdraw(germany->treasury());
        germany->deposit(c.treasury);
        turn.player->take();

        EXPECT_EQ(turn.endAction(), c.ends);
        EXPECT_EQ(germany->treasury(), c.left);
        // Both sides are compared as truth values: land 30 turns German exactly when the end was
        // accepted.
        EXPECT_EQ(turn.at(30)->owner()->nationId() == GERMANY, c.ends);
        EXPECT_EQ(turn.referee.currentAction(), c.ends ? ActionId::RESOLVE_COMBAT : ActionId::COMBAT_MOVEMENT);
        if (!c.ends) {
            EXPECT_TRUE(turn.kinds().empty());
        }
    }
}

TEST_F(CombatEnd, EndingIsRefusedWhileAFighterCannotLand)
{
    CombatUnit* fighters = place(UnitType::FIGHTER, 10);
    place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
    enter();
    // Three steps of a fighter's four, so a single move is left once the battle in 41 is over.
    move(fighters->unitId(), {11, 40, 41});
    player->take();

    EXPECT_FALSE(endAction()) << "one move left after the battle, and no land or carrier within one";
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(fighters->count(), 1u);
    // The refusal comes before anything is carried out: the fighter is still in its stack and no
    // battle is planned.
    EXPECT_FALSE(model.hasBattlePlan(*at(41)));
}

TEST_F(CombatEnd, ABookNamingAStackThatIsGoneIsRefusedBeforeAnyMoveIsCarriedOut)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 10, 2);
    CombatUnit* bombers = place(UnitType::BOMBER, 10);
    CombatUnit* complex = place(UnitType::COMPLEX, 21, 1, BRITAIN);
    enter();
    move(infantry->unitId(), {20});
    UnitMoveId raid = begin(bombers->unitId());
    ASSERT_TRUE(toUnit(raid, complex));
    ASSERT_TRUE(end(raid));
    // The raid's target leaves the board; the infantry's move would be carried out before it.
    complex->decrease(1);
    model.removeEmptyUnits();
    player->take();

    EXPECT_FALSE(endAction());
    EXPECT_TRUE(kinds().empty());
    // The infantry's move stands before the raid in the book and is valid by itself. An undivided
    // stack at home, and land 20 empty and still British, show that the whole book is checked
    // before its first move is carried out.
    EXPECT_EQ(infantry->count(), 2u);
    EXPECT_TRUE(stacks(20, UnitType::INFANTRY).empty());
    EXPECT_EQ(at(20)->owner()->nationId(), BRITAIN);
    EXPECT_EQ(referee.countBattlePlans(), 0u);
    EXPECT_EQ(referee.currentAction(), ActionId::COMBAT_MOVEMENT);
}

// --- Refused actions leave the book as it was ---

TEST_F(CombatEnd, ARefusedStepIntoNeutralLandCostsNothing)
{
    struct Case {
        const char* what;
        const UnitType& type;
        uint32_t from;
        std::vector<uint32_t> steps;
        uint32_t neutral;
    };
    // The rows try a neutral land and are refused for different reasons. The fighter goes to and
    // fro between 10 and 20, which spends its 4 moves and brings it back next to 30, so only the
    // spent moves bar that step.
    const Case CASES[] = {{"infantry across no border", UnitType::INFANTRY, 11, {}, 30},
                          {"a ship onto land", UnitType::TRANSPORT, 41, {}, 31},
                          {"a rocket gun into land of no ally", UnitType::AA_GUN, 10, {}, 30},
                          {"a fighter out of moves", UnitType::FIGHTER, 10, {20, 10, 20, 10}, 30}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        FrontTurn turn;
        // Given in all the rows for the sake of the rocket gun.
        turn.nation(GERMANY)->addTechnology(TechnologyId::ROCKETS);
        CombatUnit* stack = turn.place(c.type, c.from);
        turn.enter();
        UnitMoveId move = turn.begin(stack->unitId());
        for (uint32_t step : c.steps)
            ASSERT_TRUE(turn.to(move, step));
        turn.player->take();
        EXPECT_FALSE(turn.to(move, c.neutral));
        EXPECT_TRUE(turn.kinds().empty());
        // The move is aborted because a current move would itself refuse the end of the action.
        ASSERT_TRUE(turn.abort(move));
        ASSERT_TRUE(turn.endAction());
        // Entering would have cost 3. The full 30 after an accepted end shows that the refused
        // step left no charge behind to be collected later.
        EXPECT_EQ(turn.nation(GERMANY)->treasury(), 30u);
        EXPECT_EQ(turn.at(c.neutral)->owner()->nationId(), NationId::NEUTRAL);
    }
}

TEST_F(CombatEnd, ARefusedUnladingLeavesTheCargoAboard)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    transport->addCargo(UnitType::INFANTRY, nation(GERMANY), 1);
    place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
    enter();
    UnitMoveId move = begin(transport->unitId());
    player->take();
    // Land 22 is a proper shore for this cargo, as other tests show; what is missing is a step of
    // the ship before it.
    EXPECT_FALSE(unlade(move, 22)) << "no step taken";
    ASSERT_TRUE(to(move, 41));
    player->take();
    EXPECT_FALSE(unlade(move, 42)) << "a sea zone";
    EXPECT_FALSE(unlade(move, 10)) << "land across no border";
    EXPECT_FALSE(unlade(move, 4000)) << "a territory nobody knows";
    EXPECT_TRUE(kinds().empty());
    ASSERT_TRUE(end(move));
    ASSERT_TRUE(endAction());

    EXPECT_FALSE(model.hasBattlePlan(*at(22)));
    // The ship sails into the battle with its cargo. No shore is set and the infantry is not
    // marked as unladen, so the four refused requests left no trace in the move.
    ASSERT_EQ(invaders(41).size(), 1u);
    InvaderUnit* ship = invaders(41)[0];
    EXPECT_FALSE(ship->hasUnladeTerritory());
    ASSERT_EQ(cargoOf(ship), 1u);
    EXPECT_FALSE(ship->cargo().next()->unladen()) << "still aboard";
}

// --- An empty book ---

TEST_F(CombatEnd, AnEmptyBookEndsWithTheMovesTakenThenTheExitThenTheCombatEntry)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 10);
    place(UnitType::COMPLEX, 10);
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    transport->addCargo(UnitType::ARMOR, nation(GERMANY), 1);
    CombatUnit* allied = place(UnitType::FIGHTER, 11, 1, JAPAN);
    // Set by hand, so the fighter has moves that could be lost. Only stacks of the nation whose
    // action ends lose theirs.
    allied->setMovesLeft(4);
    place(UnitType::INFANTRY, 20, 1, BRITAIN);
    enter();

    ASSERT_TRUE(endAction());
    // The views are taken once and named here, because their text is needed again below and
    // kinds() would use them up.
    const std::vector<std::string> views = player->take();
    std::vector<std::string> names;
    for (const std::string& view : views)
        names.push_back(kindOf(view));
    // The two unit updates are the infantry and the transport, the German stacks that had moves to
    // lose. The complex beside them, the Japanese fighter and the British infantry send nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"UpdateUnit", "UpdateUnit", "UpdateNation", "StopCombatMovement",
                                                "StartCombat", "UpdateTurn", "Refresh"}));
    ASSERT_EQ(views.size(), 7u);
    EXPECT_NE(views[0].find("<UnitId>" + idText(infantry->unitId()) + "</UnitId>"), std::string::npos);
    EXPECT_NE(views[1].find("<UnitId>" + idText(transport->unitId()) + "</UnitId>"), std::string::npos);
    EXPECT_EQ(infantry->movesLeft(), 0u);
    EXPECT_EQ(transport->movesLeft(), 0u);
    // Cargo has moves of its own, which must go together with those of its ship.
    EXPECT_EQ(transport->cargo().next()->movesLeft(), 0u);
    EXPECT_EQ(allied->movesLeft(), 4u) << "an ally's moves are its own";
    EXPECT_EQ(nation(GERMANY)->treasury(), 30u);
    EXPECT_EQ(referee.currentAction(), ActionId::RESOLVE_COMBAT);
    EXPECT_EQ(referee.countBattlePlans(), 0u);
}

// --- Land moves ---

TEST_F(CombatEnd, LandMovesAttackBattlesAndTakeUndefendedAndNeutralLand)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 10, 4);
    place(UnitType::INFANTRY, 20, 2, BRITAIN);
    place(UnitType::COMPLEX, 21, 1, BRITAIN);
    CombatUnit* gun = place(UnitType::AA_GUN, 21, 1, BRITAIN);
    enter();
    // The four infantry go three ways: two into defended land, one into enemy land without
    // defenders, and one into neutral land. The stack in 10 ends up empty and is removed.
    move(infantry->unitId(), {20}, 2);
    move(infantry->unitId(), {21});
    move(infantry->unitId(), {30});
    player->take();

    ASSERT_TRUE(endAction());
    ASSERT_TRUE(model.hasBattlePlan(*at(20)));
    EXPECT_TRUE(at(20)->isAttacked());
    // Mode 1 is a plain battle; units going ashore make it 2, as the landing tests below show.
    EXPECT_EQ(model.findBattlePlan(*at(20))->mode(), 1);
    ASSERT_EQ(invaders(20).size(), 1u);
    EXPECT_EQ(invaders(20)[0]->unitType(), UnitType::INFANTRY);
    EXPECT_EQ(invaders(20)[0]->count(), 2u);
    EXPECT_EQ(invaders(20)[0]->combatTarget(), CombatTarget::TERRITORY);
    // The attackers may fall back to the land they came from.
    EXPECT_EQ(refuges(20), std::vector<uint32_t>{10});
    EXPECT_EQ(at(20)->owner()->nationId(), BRITAIN);

    EXPECT_FALSE(model.hasBattlePlan(*at(21))) << "a complex and a gun defend nothing";
    ASSERT_EQ(stacks(21, UnitType::INFANTRY).size(), 1u);
    // The infantry that took the land has spent its action: it stands there as a committed stack.
    EXPECT_TRUE(stacks(21, UnitType::INFANTRY)[0]->isCommitted());
    EXPECT_EQ(at(21)->owner()->nationId(), GERMANY);
    EXPECT_EQ(gun->nation()->nationId(), GERMANY) << "the gun is taken with its territory";
    EXPECT_EQ(at(30)->owner()->nationId(), GERMANY);
    EXPECT_EQ(unitsIn(30, UnitType::INFANTRY), 1u);
    EXPECT_EQ(nation(GERMANY)->treasury(), 27u) << "one neutral land entered";
    EXPECT_TRUE(stacks(10, UnitType::INFANTRY).empty()) << "all four left";
}

// --- Aircraft ---

TEST_F(CombatEnd, FlakShootsFightersOnTheWayAndTheHitOnesAreLost)
{
    CombatUnit* fighters = place(UnitType::FIGHTER, 10, 4);
    place(UnitType::AA_GUN, 21, 1, BRITAIN);
    place(UnitType::INFANTRY, 20, 1, BRITAIN);
    enter();
    move(fighters->unitId(), {21, 20}, 3);
    const auto before = census();
    // A 1 is a hit and a 4 a miss, so of the three fighters over the gun in 21 one is left.
    faces.script({1, 4, 1});

    ASSERT_TRUE(endAction());
    EXPECT_EQ(faces.rolled(), 3u) << "one die per fighter over the gun";
    EXPECT_EQ(model.flakReport()->fightersLost(), 2u);
    EXPECT_EQ(model.flakReport()->bombersLost(), 0u);
    ASSERT_EQ(invaders(20).size(), 1u);
    EXPECT_EQ(invaders(20)[0]->count(), 1u);
    // Two steps of four are spent, which leaves 2 for the way home. The refuge is 21, the last
    // territory before the battle, and not the start of the flight.
    EXPECT_EQ(invaders(20)[0]->movesLeft(), 2u);
    EXPECT_EQ(refuges(20), std::vector<uint32_t>{21});
    EXPECT_EQ(unitsIn(10, UnitType::FIGHTER), 1u) << "the fighters shot down do not return home";
    auto after = census();
    // The two losses are added back so that the rest must match exactly. Indexing also works when
    // no fighter is left, as the map then starts the entry at 0.
    after[UnitType::FIGHTER.value()] += 2;
    EXPECT_EQ(after, before);
}

TEST_F(CombatEnd, FightersAllShotDownMakeNoPlan)
{
    CombatUnit* fighters = place(UnitType::FIGHTER, 10, 2);
    place(UnitType::AA_GUN, 21, 1, BRITAIN);
    place(UnitType::INFANTRY, 20, 1, BRITAIN);
    enter();
    move(fighters->unitId(), {21, 20}, 2);
    // Both fighters are hit, so nobody arrives in 20. A plan without attackers must not be made,
    // nor the territory marked as attacked.
    faces.script({1, 1});

    ASSERT_TRUE(endAction());
    EXPECT_FALSE(model.hasBattlePlan(*at(20)));
    EXPECT_FALSE(at(20)->isAttacked());
    EXPECT_EQ(model.flakReport()->fightersLost(), 2u);
    EXPECT_TRUE(stacks(10, UnitType::FIGHTER).empty());
}

TEST_F(CombatEnd, BombersRaidAComplexAfterTheFlakOnTheWay)
{
    CombatUnit* bombers = place(UnitType::BOMBER, 10, 3);
    place(UnitType::AA_GUN, 20, 1, BRITAIN);
    place(UnitType::INFANTRY, 20, 1, BRITAIN);
    CombatUnit* complex = place(UnitType::COMPLEX, 21, 1, BRITAIN);
    enter();
    UnitMoveId raid = begin(bombers->unitId());
    // A change of 1 makes two bombers, so one of the three stays at home.
    ASSERT_TRUE(resize(raid, 1));
    ASSERT_TRUE(to(raid, 20));
    ASSERT_TRUE(toUnit(raid, complex));
    ASSERT_TRUE(end(raid));
    // Two dice for the two bombers passing the gun in 20; the 1 brings one down and the 3 misses.
    faces.script({1, 3});

    ASSERT_TRUE(endAction());
    EXPECT_EQ(model.flakReport()->bombersLost(), 1u);
    EXPECT_EQ(model.flakReport()->fightersLost(), 0u);
    ASSERT_TRUE(model.hasBattlePlan(*at(21)));
    EXPECT_TRUE(at(21)->isAttacked());
    ASSERT_EQ(invaders(21).size(), 1u);
    EXPECT_EQ(invaders(21)[0]->unitType(), UnitType::BOMBER);
    EXPECT_EQ(invaders(21)[0]->count(), 1u);
    // Moving onto the complex and not into its territory is what makes this a raid. The target of
    // the attack is then the industry and not the land.
    EXPECT_EQ(invaders(21)[0]->combatTarget(), CombatTarget::INDUSTRY);
    EXPECT_FALSE(model.hasBattlePlan(*at(20))) << "the bombers only passed";
    EXPECT_EQ(unitsIn(10, UnitType::BOMBER), 1u) << "one stayed; of the two that flew one was shot down";
    EXPECT_EQ(at(21)->owner()->nationId(), BRITAIN);
}

// --- Rockets ---

TEST_F(CombatEnd, ARocketAttackCostsTheTargetsNationADieAndIsReported)
{
    nation(GERMANY)->addTechnology(TechnologyId::ROCKETS);
    CombatUnit* guns = place(UnitType::AA_GUN, 10, 2);
    CombatUnit* complex = place(UnitType::COMPLEX, 21, 1, BRITAIN);
    enter();
    UnitMoveId rocket = begin(guns->unitId());
    ASSERT_TRUE(toUnit(rocket, complex));
    ASSERT_TRUE(end(rocket));
    player->take();
    // The die is the damage: 5 is taken from the British treasury, 30 - 5 = 25.
    faces.script({5});

    ASSERT_TRUE(endAction());
    ASSERT_TRUE(model.hasRocketAttackReport());
    EXPECT_EQ(model.rocketAttackReport()->nation()->nationId(), BRITAIN);
    EXPECT_EQ(model.rocketAttackReport()->damage(), 5u);
    EXPECT_EQ(nation(BRITAIN)->treasury(), 25u);
    const std::vector<CombatUnit*> home = stacks(10, UnitType::AA_GUN);
    ASSERT_EQ(home.size(), 2u);
    EXPECT_EQ(home[0]->count(), 1u);
    EXPECT_EQ(home[1]->count(), 1u);
    // Only one of two guns fires, so the stack is split. Comparing the two flags asks for exactly
    // one committed stack without fixing which comes first.
    EXPECT_NE(home[0]->isCommitted(), home[1]->isCommitted()) << "the gun that fired is committed";
    EXPECT_FALSE(model.hasBattlePlan(*at(21)));
    // The last six views are what an empty book sends when a single stack has moves to lose. The
    // four before them come from carrying out the rocket attack.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"RemoveUnitMove", "AddUnit", "UpdateUnit", "UpdateNation",
                                                  "UpdateUnit", "UpdateNation", "StopCombatMovement", "StartCombat",
                                                  "UpdateTurn", "Refresh"}));
}

TEST_F(CombatEnd, ALoneRocketGunStaysCommittedAndTheTreasuryStopsAtZero)
{
    nation(GERMANY)->addTechnology(TechnologyId::ROCKETS);
    CombatUnit* gun = place(UnitType::AA_GUN, 10);
    CombatUnit* complex = place(UnitType::COMPLEX, 21, 1, BRITAIN);
    // Leaves 30 - 28 = 2 in the treasury, less than the damage to come.
    nation(BRITAIN)->withdraw(28);
    enter();
    UnitMoveId rocket = begin(gun->unitId());
    ASSERT_TRUE(toUnit(rocket, complex));
    ASSERT_TRUE(end(rocket));
    faces.script({6});

    ASSERT_TRUE(endAction());
    EXPECT_TRUE(gun->isCommitted());
    // A stack of one is not split; the gun itself is committed, so the pointer still names it.
    EXPECT_EQ(gun->count(), 1u);
    // The payment stops at what is there, 2 of 6, while the report keeps the full damage rolled.
    EXPECT_EQ(nation(BRITAIN)->treasury(), 0u);
    EXPECT_EQ(model.rocketAttackReport()->damage(), 6u);
}

// --- Transports and their cargo ---

TEST_F(CombatEnd, ShipsIntoASeaBattleSplitIntoSingleShipsForTheirCargo)
{
    struct Case {
        const char* what;
        const UnitType& ship;
        const UnitType& cargo;
    };
    const Case CASES[] = {{"transports with infantry", UnitType::TRANSPORT, UnitType::INFANTRY},
                          {"carriers with fighters", UnitType::CARRIER, UnitType::FIGHTER}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        FrontTurn turn;
        CombatUnit* ships = turn.place(c.ship, 40, 2);
        // Each ship has room for two of this cargo, so three units need both ships, and one of
        // them sails half full.
        ships->addCargo(c.cargo, turn.nation(GERMANY), 3);
        turn.place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
        turn.enter();
        turn.move(ships->unitId(), {41}, 2);
        // Taken once the moves are announced and before they are carried out, because announcing
        // leaves the units where they stand.
        const auto before = turn.census();

        ASSERT_TRUE(turn.endAction());
        const std::vector<InvaderUnit*> invaders = turn.invaders(41);
        ASSERT_EQ(invaders.size(), 2u);
        EXPECT_EQ(invaders[0]->unitType(), c.ship);
        EXPECT_EQ(invaders[0]->count(), 1u);
        // The cargo is dealt out as 1 and 2: the ship split off gets a full load of 2 and the
        // first keeps the rest, 3 - 2 = 1. Single ships let a loss in battle take its own cargo
        // with it.
        EXPECT_EQ(cargoOf(invaders[0]), 1u);
        EXPECT_EQ(invaders[1]->unitType(), c.ship);
        EXPECT_EQ(invaders[1]->count(), 1u);
        EXPECT_EQ(cargoOf(invaders[1]), 2u) << "the ship split off takes a full load";
        EXPECT_EQ(turn.refuges(41), std::vector<uint32_t>{40});
        EXPECT_TRUE(turn.stacks(40, c.ship).empty());
        EXPECT_EQ(turn.census(), before) << "the cargo left its stack with the ships";
    }
}

TEST_F(CombatEnd, UnitsPickedUpByATransportGoAshoreWithIt)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    CombatUnit* infantry = place(UnitType::INFANTRY, 11, 3);
    enter();
    // The transport picks the infantry up in its starting zone, before its first step, one unit
    // per request. Both requests draw on the same stack in 11, so the second must see what the
    // first took.
    UnitMoveId ferry = begin(transport->unitId());
    LadeUnitFromResponse first;
    referee.ladeUnitFrom(*player, LadeUnitFromRequest(ferry, infantry->unitId(), 1), first);
    ASSERT_TRUE(first.isAccepted());
    LadeUnitFromResponse second;
    referee.ladeUnitFrom(*player, LadeUnitFromRequest(ferry, infantry->unitId(), 1), second);
    ASSERT_TRUE(second.isAccepted());
    ASSERT_TRUE(to(ferry, 42));
    ASSERT_TRUE(unlade(ferry, 22));
    ASSERT_TRUE(end(ferry));
    const auto before = census();

    ASSERT_TRUE(endAction());
    EXPECT_EQ(census(), before);
    // One of three stays, so the stack lives on and the pointer may still be used.
    EXPECT_EQ(infantry->count(), 1u) << "two boarded, one stayed";
    EXPECT_EQ(unitsIn(22, UnitType::INFANTRY), 2u);
    EXPECT_EQ(at(22)->owner()->nationId(), GERMANY);
    ASSERT_EQ(stacks(42, UnitType::TRANSPORT).size(), 1u);
    EXPECT_FALSE(stacks(42, UnitType::TRANSPORT)[0]->hasCargo());
}

TEST_F(CombatEnd, AircraftInAnAttackedTerritoryKeepTheirMoves)
{
    CombatUnit* patrol = place(UnitType::FIGHTER, 41);
    CombatUnit* home = place(UnitType::FIGHTER, 10);
    CombatUnit* submarine = place(UnitType::SUBMARINE, 40);
    place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
    enter();
    // Checked before the end, so that the 4 afterwards is known to be kept.
    ASSERT_EQ(patrol->movesLeft(), 4u);
    // The submarine opens the battle; the fighter was in zone 41 already and has no move in the
    // book. It keeps its moves because its zone is attacked, while the one in 10 loses them.
    move(submarine->unitId(), {41});

    ASSERT_TRUE(endAction());
    EXPECT_TRUE(at(41)->isAttacked());
    EXPECT_EQ(patrol->movesLeft(), 4u);
    EXPECT_EQ(home->movesLeft(), 0u);
}

TEST_F(CombatEnd, ALandingFromASeaBattleIsPlannedEvenOnUndefendedLandButNotOnNeutralLand)
{
    struct Case {
        const char* what;
        uint32_t shore;
        bool planned;
    };
    // Shore 22 has no defenders but is British, and neutral land has none either. The transport
    // fights at sea first in both rows, so the rows differ only in the owner of the shore.
    const Case CASES[] = {{"an undefended British shore", 22, true}, {"a neutral shore", 31, false}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        FrontTurn turn;
        CombatUnit* transport = turn.place(UnitType::TRANSPORT, 40);
        transport->addCargo(UnitType::INFANTRY, turn.nation(GERMANY), 2);
        turn.place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
        turn.enter();
        UnitMoveId landing = turn.begin(transport->unitId());
        ASSERT_TRUE(turn.to(landing, 41));
        ASSERT_TRUE(turn.unlade(landing, c.shore));
        ASSERT_TRUE(turn.end(landing));
        const auto before = turn.census();

        ASSERT_TRUE(turn.endAction());
        // In the first row the infantry is counted from the plan of the shore, in the second from
        // the board. In both it must be marked as unladen aboard the ship, or it would be counted
        // twice.
        EXPECT_EQ(turn.census(), before);
        ASSERT_TRUE(turn.model.hasBattlePlan(*turn.at(41)));
        ASSERT_EQ(turn.invaders(41).size(), 1u);
        // Compares pointers: the ship refers to the very territory object of the model.
        EXPECT_EQ(turn.invaders(41)[0]->unladeTerritory(), turn.at(c.shore));
        EXPECT_EQ(turn.model.hasBattlePlan(*turn.at(c.shore)), c.planned);
        if (c.planned) {
            EXPECT_EQ(turn.model.findBattlePlan(*turn.at(c.shore))->mode(), 2);
            ASSERT_EQ(turn.invaders(c.shore).size(), 1u);
            EXPECT_EQ(turn.invaders(c.shore)[0]->count(), 2u);
            // The land keeps its owner while the landing is only planned. Neutral land is taken at
            // once, although the transport still has its battle ahead.
            EXPECT_EQ(turn.at(c.shore)->owner()->nationId(), BRITAIN);
        } else {
            EXPECT_EQ(turn.unitsIn(c.shore, UnitType::INFANTRY), 2u);
            EXPECT_EQ(turn.at(c.shore)->owner()->nationId(), GERMANY);
        }
    }
}

TEST_F(CombatEnd, AShipOutsideABattleArrivesWithTheAlliedCargoItDidNotUnlade)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    transport->addCargo(UnitType::INFANTRY, nation(GERMANY), 1);
    // Cargo of the same type but of an ally. Unlading puts only the German infantry ashore, and
    // the Japanese one must sail on with the ship.
    transport->addCargo(UnitType::INFANTRY, nation(JAPAN), 1);
    enter();
    UnitMoveId landing = begin(transport->unitId());
    ASSERT_TRUE(to(landing, 42));
    ASSERT_TRUE(unlade(landing, 22));
    ASSERT_TRUE(end(landing));
    const auto before = census();

    ASSERT_TRUE(endAction());
    EXPECT_EQ(census(), before) << "no unit vanishes";
    // The old stack is gone and the ship stands in 42 as a committed one, so cargo that was not
    // carried over would have vanished with the old stack.
    EXPECT_TRUE(stacks(40, UnitType::TRANSPORT).empty());
    const std::vector<CombatUnit*> arrived = stacks(42, UnitType::TRANSPORT);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0]->isCommitted());
    EXPECT_EQ(cargoOf(arrived[0], JAPAN), 1u);
    EXPECT_EQ(cargoOf(arrived[0], GERMANY), 0u);
    EXPECT_EQ(unitsIn(22, UnitType::INFANTRY), 1u);
    EXPECT_EQ(at(22)->owner()->nationId(), GERMANY);
}

TEST_F(CombatEnd, LandUnitsSteppingOffATransportTakeUndefendedLand)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    CombatUnitCargo* infantry = transport->addCargo(UnitType::INFANTRY, nation(GERMANY), 2);
    enter();
    // The move is made by the cargo itself, so the transport neither sails nor gets a move of its
    // own.
    move(infantry->unitId(), {22}, 2);
    const auto before = census();
    player->take();

    ASSERT_TRUE(endAction());
    EXPECT_EQ(census(), before);
    EXPECT_EQ(at(22)->owner()->nationId(), GERMANY);
    ASSERT_EQ(stacks(22, UnitType::INFANTRY).size(), 1u);
    EXPECT_TRUE(stacks(22, UnitType::INFANTRY)[0]->isCommitted());
    EXPECT_FALSE(transport->hasCargo());
    EXPECT_FALSE(model.hasBattlePlan(*at(22)));
    const std::vector<std::string> views = kinds();
    // An assertion that stops the test, because the range of three below would run past the end of
    // a shorter list.
    ASSERT_GE(views.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.begin() + 3),
              (std::vector<std::string>{"RemoveUnitMove", "AddUnit", "UpdateUnit"}));
}

TEST_F(CombatEnd, FightersShotDownLeavingACarrierLeaveNoEmptyStack)
{
    CombatUnit* carrier = place(UnitType::CARRIER, 40);
    CombatUnitCargo* fighter = carrier->addCargo(UnitType::FIGHTER, nation(GERMANY), 1);
    place(UnitType::AA_GUN, 22, 1, BRITAIN);
    CombatUnit* defender = place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
    enter();
    move(fighter->unitId(), {22, 41});
    // The zone is empty by the time the moves are carried out: the fighter would only arrive.
    defender->clear();
    model.removeEmptyUnits();
    player->take();
    // The one fighter is hit by the gun in 22, which it passes on its way.
    faces.script({1});

    ASSERT_TRUE(endAction());
    EXPECT_EQ(model.flakReport()->fightersLost(), 1u);
    EXPECT_TRUE(stacks(41, UnitType::FIGHTER).empty());
    EXPECT_FALSE(model.hasBattlePlan(*at(41)));
    EXPECT_FALSE(carrier->hasCargo());
    const std::vector<std::string> views = kinds();
    // Arriving with no fighters left must not create a stack, not even one that is sent to the
    // players and cleaned up later.
    EXPECT_EQ(std::count(views.begin(), views.end(), "AddUnit"), 0);
}

TEST_F(CombatEnd, LandUnitsLadedOntoTransportsTakeAsManyTransportsAsTheirLoadNeeds)
{
    CombatUnit* transports = place(UnitType::TRANSPORT, 40, 3);
    CombatUnit* infantry = place(UnitType::INFANTRY, 11, 3);
    enter();
    UnitMoveId pair = begin(infantry->unitId());
    ASSERT_TRUE(resize(pair, 1));
    // The infantry boards the stack of transports and steps ashore within the same move; the ships
    // stay in zone 40 all the while.
    ASSERT_TRUE(toUnit(pair, transports));
    ASSERT_TRUE(to(pair, 22));
    ASSERT_TRUE(end(pair));
    UnitMoveId third = begin(infantry->unitId());
    ASSERT_TRUE(toUnit(third, transports));
    ASSERT_TRUE(to(third, 22));
    ASSERT_TRUE(end(third));
    const auto before = census();

    ASSERT_TRUE(endAction());
    EXPECT_EQ(census(), before);
    const std::vector<CombatUnit*> zone = stacks(40, UnitType::TRANSPORT);
    ASSERT_EQ(zone.size(), 2u);
    EXPECT_EQ(zone[0]->count() + zone[1]->count(), 3u);
    // Found by its flag, since the order of the two stacks is not fixed.
    CombatUnit* split = zone[0]->isCommitted() ? zone[0] : zone[1];
    EXPECT_EQ(split->count(), 2u) << "a load of 3 needs 2 transports";
    // The original stack keeps the transport that carried nobody: 3 - 2 = 1.
    EXPECT_EQ(transports->count(), 1u);
    EXPECT_EQ(unitsIn(22, UnitType::INFANTRY), 3u);
    EXPECT_EQ(at(22)->owner()->nationId(), GERMANY);
    EXPECT_TRUE(stacks(11, UnitType::INFANTRY).empty());
}

TEST_F(CombatEnd, BombardingBattleshipsStayInTheirZoneAfterTheFirstRound)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    transport->addCargo(UnitType::INFANTRY, nation(GERMANY), 2);
    CombatUnit* battleship = place(UnitType::BATTLESHIP, 40);
    place(UnitType::INFANTRY, 23, 1, BRITAIN);
    enter();
    UnitMoveId landing = begin(transport->unitId());
    ASSERT_TRUE(to(landing, 42));
    ASSERT_TRUE(unlade(landing, 23));
    ASSERT_TRUE(end(landing));
    UnitMoveId bombardment = begin(battleship->unitId());
    // A battleship is sent at land, which it bombards from its zone. It joins the plan of 23 and
    // stays on the board in 40 as well, so the census must count it only once.
    ASSERT_TRUE(to(bombardment, 23));
    ASSERT_TRUE(end(bombardment));
    const auto before = census();

    ASSERT_TRUE(endAction());
    EXPECT_EQ(census(), before);
    ASSERT_TRUE(model.hasBattlePlan(*at(23)));
    EXPECT_EQ(model.findBattlePlan(*at(23))->mode(), 2);
    // One entry is the infantry going ashore, the other the battleship.
    EXPECT_EQ(invaders(23).size(), 2u);
    EXPECT_EQ(unitsIn(40, UnitType::BATTLESHIP), 1u);
    ASSERT_EQ(stacks(40, UnitType::BATTLESHIP).size(), 1u);
    EXPECT_TRUE(stacks(40, UnitType::BATTLESHIP)[0]->isCommitted());
    EXPECT_EQ(unitsIn(42, UnitType::TRANSPORT), 1u);

    BeginBattleResponse begun;
    referee.beginBattle(*player, BeginBattleRequest(TerritoryId(23)), begun);
    ASSERT_TRUE(begun.isAccepted());
    // Three faces for three attackers: two infantry and the battleship.
    faces.script({6, 6, 6});
    FireAttackerResponse fired;
    referee.fireAttacker(*player, FireAttackerRequest(TerritoryId(23)), fired);
    ASSERT_TRUE(fired.isAccepted());
    for (InvaderUnit* invader : invaders(23))
        EXPECT_NE(invader->unitType(), UnitType::BATTLESHIP) << "the battleships leave the plan";
    EXPECT_EQ(unitsIn(40, UnitType::BATTLESHIP), 1u) << "and stay in the game";
    // The battleship has left the plan, where the census did not count it, and still stands in its
    // zone, where it did, so the numbers stay the same.
    EXPECT_EQ(census(), before);
}

// --- A whole turn ---

TEST_F(CombatEnd, EveryUnitIsAccountedForAfterATurnOfEveryKindOfMove)
{
    nation(GERMANY)->addTechnology(TechnologyId::ROCKETS);
    CombatUnit* infantry = place(UnitType::INFANTRY, 10, 3);
    CombatUnit* armour = place(UnitType::ARMOR, 10, 2);
    CombatUnit* fighters = place(UnitType::FIGHTER, 10, 4);
    CombatUnit* bombers = place(UnitType::BOMBER, 10, 2);
    CombatUnit* guns = place(UnitType::AA_GUN, 10, 2);
    place(UnitType::COMPLEX, 10);
    CombatUnit* coastal = place(UnitType::INFANTRY, 11, 2);
    CombatUnit* transports = place(UnitType::TRANSPORT, 40, 3);
    // Two of these three transports sail, and only the German infantry goes ashore in 23; the
    // Japanese one is there to show that allied cargo is not lost in a stack that is split.
    transports->addCargo(UnitType::INFANTRY, nation(GERMANY), 2);
    transports->addCargo(UnitType::INFANTRY, nation(JAPAN), 1);
    CombatUnit* ferries = place(UnitType::TRANSPORT, 40, 2);
    CombatUnit* battleship = place(UnitType::BATTLESHIP, 40);
    place(UnitType::INFANTRY, 20, 2, BRITAIN);
    place(UnitType::AA_GUN, 20, 1, BRITAIN);
    CombatUnit* complex = place(UnitType::COMPLEX, 21, 1, BRITAIN);
    place(UnitType::AA_GUN, 21, 1, BRITAIN);
    place(UnitType::INFANTRY, 23, 1, BRITAIN);
    place(UnitType::SUBMARINE, 41, 1, BRITAIN);
    enter();

    move(infantry->unitId(), {20});
    move(armour->unitId(), {21});
    move(fighters->unitId(), {21, 20}, 3);
    // The second of the three infantry, into neutral land for a price of 3; the third stays at
    // home.
    move(infantry->unitId(), {30});
    UnitMoveId landing = begin(transports->unitId());
    ASSERT_TRUE(resize(landing, 1));
    ASSERT_TRUE(to(landing, 42));
    ASSERT_TRUE(unlade(landing, 23));
    ASSERT_TRUE(end(landing));
    // The battleship joins the landing on 23 from zone 40.
    move(battleship->unitId(), {23});
    UnitMoveId laded = begin(coastal->unitId());
    ASSERT_TRUE(resize(laded, 1));
    ASSERT_TRUE(toUnit(laded, ferries));
    ASSERT_TRUE(to(laded, 22));
    ASSERT_TRUE(end(laded));
    UnitMoveId raid = begin(bombers->unitId());
    ASSERT_TRUE(resize(raid, 1));
    ASSERT_TRUE(to(raid, 20));
    ASSERT_TRUE(toUnit(raid, complex));
    ASSERT_TRUE(end(raid));
    UnitMoveId rocket = begin(guns->unitId());
    ASSERT_TRUE(toUnit(rocket, complex));
    ASSERT_TRUE(end(rocket));
    const auto before = census();
    // Flak on the fighters over 21 (two hit), then on the bombers over 20 (one hit), then the rocket.
    faces.script({1, 4, 1, 1, 6, 3});

    ASSERT_TRUE(endAction());
    // Six faces cover three fighters over 21, two bombers over 20 and one rocket. The guns that
    // stand at a flight's own target, 20 for the fighters and 21 for the bombers, roll nothing at
    // this point.
    EXPECT_EQ(faces.left(), 0u);
    EXPECT_EQ(model.flakReport()->fightersLost(), 2u);
    EXPECT_EQ(model.flakReport()->bombersLost(), 1u);
    auto after = census();
    after[UnitType::FIGHTER.value()] += 2;
    after[UnitType::BOMBER.value()] += 1;
    EXPECT_EQ(after, before) << "nothing appears, nothing vanishes but what the guns shot down";

    std::vector<uint32_t> sites;
    std::unique_ptr<BattlePlanIterator> plans(model.battlePlans());
    while (plans->hasNext())
        sites.push_back(plans->next()->territory()->territoryId().value());
    // Sorted because the order in which the plans are handed out is not what this test is about.
    std::sort(sites.begin(), sites.end());
    // Land 22 is missing since it had no defenders and its attackers came without a sea battle, so
    // it is simply taken. Zone 41 is missing since nobody entered it.
    EXPECT_EQ(sites, (std::vector<uint32_t>{20, 21, 23}));
    EXPECT_EQ(at(30)->owner()->nationId(), GERMANY);
    EXPECT_EQ(at(22)->owner()->nationId(), GERMANY);
    EXPECT_EQ(at(21)->owner()->nationId(), BRITAIN) << "a raid site is not taken by the armour that stands there";
    EXPECT_EQ(nation(GERMANY)->treasury(), 27u);
    // The rocket's 3 taken from 30. Germany's 27 is the price of one neutral land.
    EXPECT_EQ(nation(BRITAIN)->treasury(), 27u);
    EXPECT_EQ(referee.currentAction(), ActionId::RESOLVE_COMBAT);
}

// --- Landings and raids as the combat resolution takes them ---

TEST_F(CombatEnd, ARaidOnTheShoreOfALandingIsFoughtBeforeTheSeaBattleTheLandingWaitsFor)
{
    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "saved and opened again" : "as planned");
        // Built anew in both passes, since fighting the battles uses the plans up.
        FrontTurn planned;
        CombatUnit* bombers = planned.place(UnitType::BOMBER, 10);
        CombatUnit* transport = planned.place(UnitType::TRANSPORT, 40);
        transport->addCargo(UnitType::INFANTRY, planned.nation(GERMANY), 1);
        CombatUnit* complex = planned.place(UnitType::COMPLEX, 22, 1, BRITAIN);
        planned.place(UnitType::AA_GUN, 22, 1, BRITAIN);
        planned.place(UnitType::INFANTRY, 22, 1, BRITAIN);
        planned.place(UnitType::SUBMARINE, 41, 1, BRITAIN);
        planned.enter();
        UnitMoveId landing = planned.begin(transport->unitId());
        ASSERT_TRUE(planned.to(landing, 41));
        ASSERT_TRUE(planned.unlade(landing, 22));
        ASSERT_TRUE(planned.end(landing));
        UnitMoveId raid = planned.begin(bombers->unitId());
        ASSERT_TRUE(planned.to(raid, 11));
        ASSERT_TRUE(planned.to(raid, 40));
        ASSERT_TRUE(planned.toUnit(raid, complex));
        ASSERT_TRUE(planned.end(raid));
        ASSERT_TRUE(planned.endAction());
        // The bombers and the infantry share one plan for 22. It counts as a landing, and still
        // the raid in it must not be held back.
        ASSERT_EQ(planned.model.findBattlePlan(*planned.at(22))->mode(), 2);

        FrontTurn opened;
        if (reopened) {
            // The save names the nation and the action in progress; the second game reads the
            // plans from it, so what tells a raid from a landing must survive the file.
            auto document = SavedGame::format(planned.model, {GERMANY, ActionId::RESOLVE_COMBAT});
            ASSERT_TRUE(SavedGame::read(*XmlParser::parse(*document), opened.model));
            // The referee of the second game has started no action yet, so it is put into the
            // combat resolution by hand.
            opened.referee.start(ActionId::RESOLVE_COMBAT);
        }
        FrontTurn& turn = reopened ? opened : planned;
        EXPECT_FALSE(turn.beginBattle(41)) << "the raid comes first";
        ASSERT_TRUE(turn.beginBattle(22)) << "the raid does not wait for the sea battle";
        EXPECT_EQ(turn.battlePhase(22), 5u) << "a raid";
        turn.faces.script({6}); // the flak misses
        // The outer parentheses are needed: the macro would otherwise take the commas between the
        // template arguments as the ends of its own arguments.
        ASSERT_TRUE((turn.atSite<&Referee::fireDefender, FireDefenderRequest, FireDefenderResponse>(22)));
        ASSERT_TRUE(
            (turn.atSite<&Referee::removeCasualties, RemoveCasualtiesRequest, RemoveCasualtiesResponse>(22)));
        turn.faces.script({3});
        ASSERT_TRUE((turn.atSite<&Referee::fireAttacker, FireAttackerRequest, FireAttackerResponse>(22)));
        ASSERT_TRUE(turn.endBattle(22));

        // The same request for the same site is refused now. With the raid over, the plan holds
        // only the landing, and that has to wait until the battle in 41 is fought.
        EXPECT_FALSE(turn.beginBattle(22)) << "now the landing waits for its sea battle";
        EXPECT_TRUE(turn.beginBattle(41));
    }
}

TEST_F(CombatEnd, OnlyUnitsGoingAshoreMakeTheirBattleALanding)
{
    struct Case {
        const char* what;
        const UnitType& carrier;
        const UnitType& cargo;
        uint32_t site;
        int32_t mode;
    };
    // Both cargoes leave a ship by a move of their own, so coming off a ship is not what decides.
    // Only the infantry sets foot on land, and only its battle gets mode 2.
    const Case CASES[] = {{"fighters off a carrier into a sea battle", UnitType::CARRIER, UnitType::FIGHTER, 41, 1},
                          {"infantry off a transport onto held land", UnitType::TRANSPORT, UnitType::INFANTRY, 22, 2}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        FrontTurn turn;
        CombatUnit* ship = turn.place(c.carrier, 40);
        ship->addCargo(c.cargo, turn.nation(GERMANY), 1);
        turn.place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
        turn.place(UnitType::INFANTRY, 22, 1, BRITAIN);
        turn.enter();
        // Cargo stacks have unit ids of their own and can be moved without their ship.
        turn.move(ship->cargo().next()->unitId(), {c.site});
        ASSERT_TRUE(turn.endAction());
        ASSERT_TRUE(turn.model.hasBattlePlan(*turn.at(c.site)));
        EXPECT_EQ(turn.model.findBattlePlan(*turn.at(c.site))->mode(), c.mode);
    }
}

TEST_F(CombatEnd, ALandingWaitsForTheSeaBattleThatFightersFromACarrierJoin)
{
    CombatUnit* carrier = place(UnitType::CARRIER, 40);
    carrier->addCargo(UnitType::FIGHTER, nation(GERMANY), 2);
    CombatUnit* transport = place(UnitType::TRANSPORT, 40);
    transport->addCargo(UnitType::INFANTRY, nation(GERMANY), 1);
    place(UnitType::BATTLESHIP, 41, 1, BRITAIN);
    place(UnitType::INFANTRY, 22, 1, BRITAIN);
    enter();
    // Both fighters leave the carrier, which stays in 40, and attack in 41, where the transport
    // has to fight before its infantry can land.
    move(carrier->cargo().next()->unitId(), {41}, 2);
    UnitMoveId landing = begin(transport->unitId());
    ASSERT_TRUE(to(landing, 41));
    ASSERT_TRUE(unlade(landing, 22));
    ASSERT_TRUE(end(landing));
    ASSERT_TRUE(endAction());

    EXPECT_FALSE(beginBattle(22)) << "the transport is still at sea";
    EXPECT_TRUE(beginBattle(41));
}

TEST_F(CombatEnd, LandUnitsAboardATransportMustStepAshoreBeforeTheirMoveEnds)
{
    struct Case {
        const char* what;
        const UnitType& type;
    };
    const Case CASES[] = {{"infantry", UnitType::INFANTRY}, {"armour", UnitType::ARMOR}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        FrontTurn turn;
        CombatUnit* troops = turn.place(c.type, 11);
        CombatUnit* transport = turn.place(UnitType::TRANSPORT, 40);
        turn.enter();
        UnitMoveId move = turn.begin(troops->unitId());
        // Boarding is a step of the infantry's own move, which now stands on the transport's sea
        // zone.
        ASSERT_TRUE(turn.toUnit(move, transport));
        turn.player->take();
        EXPECT_FALSE(turn.end(move)) << "aboard, on a sea zone";
        EXPECT_TRUE(turn.kinds().empty());
        // The refused end leaves the move open and current, so it can still be led ashore and
        // ended.
        ASSERT_TRUE(turn.to(move, 22));
        EXPECT_TRUE(turn.end(move));
        ASSERT_TRUE(turn.endAction());
        EXPECT_TRUE(turn.stacks(40, c.type).empty()) << "no land units on the sea";
        EXPECT_EQ(turn.unitsIn(22, c.type), 1u);
    }
}

} // namespace
