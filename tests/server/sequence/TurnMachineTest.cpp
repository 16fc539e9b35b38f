/*
 * Tests the turn as a state machine: which actions each phase takes, how a phase is entered and
 * left, and what happens when that fails. A table of action kinds lets one loop post every kind in
 * a phase and check that those it does not take change nothing. Other tests start a referee, end
 * phases one after another and compare the order of the views. The recorded views are shared by
 * all referees of a test, so they have to be taken before a step whose own views are to be
 * checked.
 */
#include "foundation/ids/bad_id.h"
#include "server/model/StandardGameData.h"
#include "server/model/bad_turn.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/EndWithdrawRequest.h"
#include "server/requests/EndWithdrawResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/GetAttackersRequest.h"
#include "server/requests/GetAttackersResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/GetDefendersRequest.h"
#include "server/requests/GetDefendersResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/requests/ReinstateUnitRequest.h"
#include "server/requests/ReinstateUnitResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "server/requests/ResurrectAttackerRequest.h"
#include "server/requests/ResurrectAttackerResponse.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// What became of an action's response.
struct Outcome {
    bool accepted;
    // The number of the response's reason; 1 is expected whenever the current state does not take
    // the action.
    uint32_t reason;
};

// Posts one action of the kind with a request as read from an empty body.
template <auto POSTER, typename Request, typename Response>
Outcome post(TurnTest& test)
{
    // Default-constructed for each post, so no field carries a chosen value and nothing is left
    // from an earlier post.
    Request request;
    Response response;
    (test.referee.*POSTER)(*test.player, request, response);
    // Reduces the many response types to one shape, which allows a single loop to check them all.
    return {response.isAccepted(), response.reason().value()};
}

// Wraps each instance of post() behind one signature. The name is what a test lists to leave a
// kind out, so it must match the table exactly: a misspelt name leaves nothing out, and the action
// meant is posted and fails the test.
struct ActionKind {
    const char* name;
    std::function<Outcome(TurnTest&)> post;
};

// Every action of the turn, by the name of its request.
const ActionKind ALL_KINDS[] = {
    {"AbortMove", post<&Referee::abortMove, AbortMoveRequest, AbortMoveResponse>},
    {"BeginBattle", post<&Referee::beginBattle, BeginBattleRequest, BeginBattleResponse>},
    {"BeginMove", post<&Referee::beginMove, BeginMoveRequest, BeginMoveResponse>},
    {"BeginWithdraw", post<&Referee::beginWithdraw, BeginWithdrawRequest, BeginWithdrawResponse>},
    {"BuyUnit", post<&Referee::buyUnit, BuyUnitRequest, BuyUnitResponse>},
    {"ChangeMoveSize", post<&Referee::changeMoveSize, ChangeMoveSizeRequest, ChangeMoveSizeResponse>},
    {"DeployUnit", post<&Referee::deployUnit, DeployUnitRequest, DeployUnitResponse>},
    {"EndAction", post<&Referee::endAction, EndActionRequest, EndActionResponse>},
    {"EndBattle", post<&Referee::endBattle, EndBattleRequest, EndBattleResponse>},
    {"EndMove", post<&Referee::endMove, EndMoveRequest, EndMoveResponse>},
    {"EndWithdraw", post<&Referee::endWithdraw, EndWithdrawRequest, EndWithdrawResponse>},
    {"FireAttacker", post<&Referee::fireAttacker, FireAttackerRequest, FireAttackerResponse>},
    {"FireDefender", post<&Referee::fireDefender, FireDefenderRequest, FireDefenderResponse>},
    {"GetAttackers", post<&Referee::getAttackers, GetAttackersRequest, GetAttackersResponse>},
    {"GetBattleState", post<&Referee::getBattleState, GetBattleStateRequest, GetBattleStateResponse>},
    {"GetDefenders", post<&Referee::getDefenders, GetDefendersRequest, GetDefendersResponse>},
    {"GetMoveableState", post<&Referee::getMoveableState, GetMoveableStateRequest, GetMoveableStateResponse>},
    {"GetMoveableUnits", post<&Referee::getMoveableUnits, GetMoveableUnitsRequest, GetMoveableUnitsResponse>},
    {"GetPurchasedUnits", post<&Referee::getPurchasedUnits, GetPurchasedUnitsRequest, GetPurchasedUnitsResponse>},
    {"KillAttacker", post<&Referee::killAttacker, KillAttackerRequest, KillAttackerResponse>},
    {"KillDefender", post<&Referee::killDefender, KillDefenderRequest, KillDefenderResponse>},
    {"LadeToMove", post<&Referee::ladeToMove, LadeToMoveRequest, LadeToMoveResponse>},
    {"LadeToUnit", post<&Referee::ladeToUnit, LadeToUnitRequest, LadeToUnitResponse>},
    {"LadeUnitFrom", post<&Referee::ladeUnitFrom, LadeUnitFromRequest, LadeUnitFromResponse>},
    {"MoveToTerritory", post<&Referee::moveToTerritory, MoveToTerritoryRequest, MoveToTerritoryResponse>},
    {"MoveToUnit", post<&Referee::moveToUnit, MoveToUnitRequest, MoveToUnitResponse>},
    {"RecallUnit", post<&Referee::recallUnit, RecallUnitRequest, RecallUnitResponse>},
    {"ReinstateUnit", post<&Referee::reinstateUnit, ReinstateUnitRequest, ReinstateUnitResponse>},
    {"RemoveCasualties", post<&Referee::removeCasualties, RemoveCasualtiesRequest, RemoveCasualtiesResponse>},
    {"RemoveWithdrawals", post<&Referee::removeWithdrawals, RemoveWithdrawalsRequest, RemoveWithdrawalsResponse>},
    {"ResurrectAttacker", post<&Referee::resurrectAttacker, ResurrectAttackerRequest, ResurrectAttackerResponse>},
    {"ResurrectDefender", post<&Referee::resurrectDefender, ResurrectDefenderRequest, ResurrectDefenderResponse>},
    {"SaveGame", post<&Referee::saveGame, SaveGameRequest, SaveGameResponse>},
    {"SellUnit", post<&Referee::sellUnit, SellUnitRequest, SellUnitResponse>},
    {"SetInvestment", post<&Referee::setInvestment, SetInvestmentRequest, SetInvestmentResponse>},
    {"UnladeToTerritory", post<&Referee::unladeToTerritory, UnladeToTerritoryRequest, UnladeToTerritoryResponse>},
    {"WithdrawUnit", post<&Referee::withdrawUnit, WithdrawUnitRequest, WithdrawUnitResponse>},
};

using TurnMachine = TurnTest;

// The actions that a phase takes are its own tests; every other one finds no reaction.
void expectNoReaction(TurnTest& test, const std::set<std::string>& taken)
{
    // Needs a started referee, as there is no current action before that, and needs the entry
    // views taken already, or the first kind posted would be blamed for them.
    const ActionId phase = test.referee.currentAction();
    for (const ActionKind& kind : ALL_KINDS) {
        // Kinds that the phase takes are skipped because they may be accepted, send views or even
        // change the phase, which would spoil the checks for the kinds after them.
        if (taken.count(kind.name))
            continue;
        SCOPED_TRACE(kind.name);
        // No reaction means four things together: a refusal, reason 1, no view and the same phase.
        // The expectations do not stop the loop, so one run names every kind that fails.
        Outcome outcome = kind.post(test);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.reason, 1u);
        EXPECT_EQ(test.bodies(), std::vector<std::string>{});
        EXPECT_EQ(test.referee.currentAction(), phase);
    }
}

TEST_F(TurnMachine, BeforeTheStartNoActionIsTaken)
{
    // The loop is written out here because expectNoReaction() first asks for the current action,
    // which throws before a start.
    for (const ActionKind& kind : ALL_KINDS) {
        SCOPED_TRACE(kind.name);
        Outcome outcome = kind.post(*this);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.reason, 1u);
        EXPECT_EQ(bodies(), std::vector<std::string>{});
        // The start state is no phase and has no action to report, so asking for one ends in
        // std::bad_cast. The other tests use this to tell that nothing was entered.
        EXPECT_THROW(referee.currentAction(), std::bad_cast);
    }
}

TEST_F(TurnMachine, ResearchTakesOnlyTheChoiceOfDiceTheEndAndTheSave)
{
    referee.start(ActionId::RESEARCH);
    bodies();
    // The saving and the end of the action are taken in all seven phases, so both names return in
    // each of the lists below.
    expectNoReaction(*this, {"SetInvestment", "EndAction", "SaveGame"});
}

TEST_F(TurnMachine, PurchaseTakesOnlyBuyingSellingTheEndAndTheSave)
{
    referee.start(ActionId::PURCHASE);
    bodies();
    // The query for purchased units is not among these: it gets no reaction in the phase that buys
    // them, only from combat movement through to placement.
    expectNoReaction(*this, {"BuyUnit", "SellUnit", "EndAction", "SaveGame"});
}

TEST_F(TurnMachine, CombatMovementTakesOnlyItsMovesItsQueriesTheEndAndTheSave)
{
    referee.start(ActionId::COMBAT_MOVEMENT);
    bodies();
    // LadeToMove and LadeToUnit are missing from this list and so must be refused here; they are
    // the only difference from the list for the non-combat movement.
    expectNoReaction(*this, {"AbortMove", "BeginMove", "ChangeMoveSize", "EndAction", "EndMove", "GetMoveableState",
                             "GetMoveableUnits", "GetPurchasedUnits", "LadeUnitFrom", "MoveToTerritory", "MoveToUnit",
                             "SaveGame", "UnladeToTerritory"});
}

TEST_F(TurnMachine, CombatResolutionTakesOnlyTheBattlesTheirRequestsTheListsTheEndAndTheSave)
{
    referee.start(ActionId::RESOLVE_COMBAT);
    bodies();
    // The movement requests are refused here, even the two queries for moveable units. No battle
    // has been begun, but that does not matter, since the kinds posted are those that the phase
    // never takes.
    expectNoReaction(*this, {"BeginBattle", "BeginWithdraw", "EndAction", "EndBattle", "EndWithdraw", "FireAttacker",
                             "FireDefender", "GetAttackers", "GetBattleState", "GetDefenders", "GetPurchasedUnits",
                             "KillAttacker", "KillDefender", "ReinstateUnit", "RemoveCasualties", "RemoveWithdrawals",
                             "ResurrectAttacker", "ResurrectDefender", "SaveGame", "WithdrawUnit"});
}

TEST_F(TurnMachine, NonCombatMovementTakesOnlyItsMovesItsLadingsItsQueriesTheEndAndTheSave)
{
    referee.start(ActionId::NON_COMBAT_MOVEMENT);
    bodies();
    // The list of the combat movement with LadeToMove and LadeToUnit added.
    expectNoReaction(*this, {"AbortMove", "BeginMove", "ChangeMoveSize", "EndAction", "EndMove", "GetMoveableState",
                             "GetMoveableUnits", "GetPurchasedUnits", "LadeToMove", "LadeToUnit", "LadeUnitFrom",
                             "MoveToTerritory", "MoveToUnit", "SaveGame", "UnladeToTerritory"});
}

TEST_F(TurnMachine, PlacementTakesOnlyPlacingTakingBackTheUnitsBoughtTheEndAndTheSave)
{
    referee.start(ActionId::PLACE_UNITS);
    bodies();
    // DeployUnit and RecallUnit are taken in this phase alone.
    expectNoReaction(*this, {"DeployUnit", "EndAction", "GetPurchasedUnits", "RecallUnit", "SaveGame"});
}

TEST_F(TurnMachine, IncomeTakesOnlyTheEndAndTheSave)
{
    referee.start(ActionId::COLLECT_INCOME);
    bodies();
    // With two names left out, this is the phase where the loop posts the largest number of kinds.
    expectNoReaction(*this, {"EndAction", "SaveGame"});
}

TEST_F(TurnMachine, EachWayInEntersItsPhase)
{
    const ActionId* phases[] = {&ActionId::RESEARCH,       &ActionId::PURCHASE,           &ActionId::COMBAT_MOVEMENT,
                                &ActionId::RESOLVE_COMBAT, &ActionId::NON_COMBAT_MOVEMENT, &ActionId::PLACE_UNITS,
                                &ActionId::COLLECT_INCOME};
    for (const ActionId* phase : phases) {
        SCOPED_TRACE(phase->value());
        // A new referee for each phase, since one that already has a current phase ignores another
        // start. The model is shared and no action is ended, so nation 6 stays current throughout.
        SequencedReferee fresh(dice, model, bridge);
        fresh.start(*phase);
        EXPECT_EQ(fresh.currentAction(), *phase);
        std::vector<std::string> sent = bodies();
        // Stops the test before the index from the end could run below zero.
        ASSERT_GE(sent.size(), 2u);
        // How many views come before these two depends on the phase; the turn and then the refresh
        // close the entry in every case.
        EXPECT_EQ(sent[sent.size() - 2],
                  "<Id>25</Id><ActionId>" + std::to_string(phase->value()) + "</ActionId><NationId>6</NationId>");
        EXPECT_EQ(sent.back(), "<Id>1</Id>");
    }
}

TEST_F(TurnMachine, TheEntryOfTheFirstPhasesSendsItsStartViewThenTheTurnThenARefresh)
{
    referee.start(ActionId::RESEARCH);
    EXPECT_EQ(bodies(), (std::vector<std::string>{"<Id>136</Id><uint32>24</uint32><uint32>4</uint32>",
                                                  "<Id>25</Id><ActionId>2</ActionId><NationId>6</NationId>",
                                                  "<Id>1</Id>"}));
    // A second referee, because the first is now in the research and would ignore the start. It
    // works on the same model, and its views reach the same player.
    SequencedReferee purchase(dice, model, bridge);
    purchase.start(ActionId::PURCHASE);
    EXPECT_EQ(names(), (std::vector<std::string>{"StartPurchasing", "UpdateTurn", "Refresh"}));
}

TEST_F(TurnMachine, ANumberThatIsNoPhaseIsRefusedAndNothingIsEntered)
{
    // The phases are 2 to 8, so 1 and 9 are the nearest numbers outside, with 0 and the largest
    // uint32_t value as the extremes.
    for (uint32_t number : {0u, 1u, 9u, 4294967295u}) {
        SCOPED_TRACE(number);
        // Caught by hand because EXPECT_THROW does not hand over the exception, whose name is
        // checked here. If start() returns normally, the line after it reports the failure.
        try {
            referee.start(ActionId(number));
            ADD_FAILURE() << "no bad_id";
        } catch (const bad_id& e) {
            EXPECT_STREQ(e.name(), "ActionId");
        }
        EXPECT_THROW(referee.currentAction(), std::bad_cast);
        EXPECT_EQ(bodies(), std::vector<std::string>{});
    }
    // The same referee still starts after four refusals, so a bad number does not use up its
    // start.
    referee.start(ActionId::PURCHASE);
    EXPECT_EQ(referee.currentAction(), ActionId::PURCHASE);
}

TEST_F(TurnMachine, APhaseThatCannotBeEnteredLeavesTheStartStateCurrent)
{
    // Without a game there is no current nation. The number of the phase is valid, so the failure
    // comes from the entry itself and is a bad_turn, not a bad_id.
    model.clear();
    EXPECT_THROW(referee.start(ActionId::PURCHASE), bad_turn);
    EXPECT_THROW(referee.currentAction(), std::bad_cast);
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    // Once there is a game again, the referee that failed can be started, which shows that the
    // failed entry left it in its start state.
    model.newGame(StandardGameData());
    referee.start(ActionId::PURCHASE);
    EXPECT_EQ(referee.currentAction(), ActionId::PURCHASE);
}

TEST_F(TurnMachine, AWayInWhileAPhaseIsCurrentChangesNothing)
{
    referee.start(ActionId::RESEARCH);
    bodies();
    // Tries both another phase and the current one. Neither throws, sends its entry views again or
    // moves the referee.
    referee.start(ActionId::PURCHASE);
    referee.start(ActionId::RESEARCH);
    EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
    EXPECT_EQ(bodies(), std::vector<std::string>{});
}

TEST_F(TurnMachine, TheTurnPassesThroughEveryPhaseOfEachNationInTheTurnOrder)
{
    referee.start(ActionId::RESEARCH);
    std::vector<std::string> turns;
    // Five nations with seven phases each make 35 ends. Views are taken before each end, so a
    // round collects what the start or the end before it sent.
    for (int action = 0; action < 5 * 7; ++action) {
        for (const std::string& body : bodies())
            if (body.starts_with("<Id>25</Id>"))
                turns.push_back(body.substr(11));
        // "<Id>25</Id>" has 11 characters, so what was kept above is the phase and the nation. A
        // refused end stops the test here, as the turns after it could not match.
        ASSERT_TRUE(endAction().isAccepted());
    }
    // The last end comes after the last look at the views, so its turn is picked up here: the
    // 36th, which leads back to the first nation.
    for (const std::string& body : bodies())
        if (body.starts_with("<Id>25</Id>"))
            turns.push_back(body.substr(11));

    std::vector<std::string> expected;
    // The order of play, not of the numbers. Nation 3 is absent because it takes no turn.
    for (const char* nation : {"6", "1", "4", "2", "5"})
        for (int phase = 2; phase <= 8; ++phase)
            expected.push_back("<ActionId>" + std::to_string(phase) + "</ActionId><NationId>" + nation + "</NationId>");
    // After the income of nation 5 the round begins again with the research of nation 6.
    expected.push_back("<ActionId>2</ActionId><NationId>6</NationId>");
    EXPECT_EQ(turns, expected);
    EXPECT_EQ(current()->nationId(), NationId::SOVIET_UNION);
}

TEST_F(TurnMachine, EveryPhaseChangeSendsTheStopViewsThenTheEntryViewsAllBeforeTheResponse)
{
    struct Change {
        const char* what;
        // Joined end to end to give the expected order. For purchase to combat movement that is 2
        // names, 13 times UpdateUnit and 3 names, 18 in all.
        std::vector<std::vector<std::string>> parts;
    };
    // Repeats one name for each stack, so a changed count in the standard setup shows up as a list
    // of a different length.
    auto units = [](size_t stacks) { return std::vector<std::string>(stacks, "UpdateUnit"); };
    // The Soviet Union on the standard setup, doing nothing but ending each phase: 13 of its
    // stacks move in combat, all but its two guns and two complexes; 15 in the non-combat
    // movement, where its guns move too.
    const Change changes[] = {
        {"research to purchase", {{"UpdateNation", "StopResearch", "StartPurchasing", "UpdateTurn", "Refresh"}}},
        {"purchase to combat movement",
         {{"UpdateNation", "StopPurchasing"}, units(13), {"StartCombatMovement", "UpdateTurn", "Refresh"}}},
        {"combat movement to combat resolution",
         {units(13), {"UpdateNation", "StopCombatMovement", "StartCombat", "UpdateTurn", "Refresh"}}},
        {"combat resolution to non-combat movement",
         {{"StopCombat"}, units(15), {"StartNonCombatMovement", "UpdateTurn", "Refresh"}}},
        {"non-combat movement to placement",
         {units(15), {"StopNonCombatMovement", "StartDeployment", "UpdateTurn", "Refresh"}}},
        {"placement to income", {{"StopDeployment", "UpdateTurn", "Refresh"}}},
        {"income to the next nation's research",
         {{"UpdateNation", "Refresh", "StartResearch", "UpdateTurn", "Refresh"}}},
    };
    // One referee passes through all the rows, so they have to stay in the order of the phases,
    // and each row depends on the end before it being accepted.
    referee.start(ActionId::RESEARCH);
    bodies();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        EndActionResponse response = endAction();
        // Whatever the players got came out while the action was handled, before its response.
        std::vector<std::string> transcript = names();
        // Added after the views so that the verdict closes the transcript and a refused end shows
        // up in the same comparison.
        transcript.push_back(response.isAccepted() ? "EndActionResponse accepted" : "EndActionResponse refused");
        std::vector<std::string> expected;
        for (const std::vector<std::string>& part : change.parts)
            expected.insert(expected.end(), part.begin(), part.end());
        expected.push_back("EndActionResponse accepted");
        EXPECT_EQ(transcript, expected);
    }
    EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
    // Seven ends complete the turn of one nation, so the next in the turn order is now current.
    EXPECT_EQ(current()->nationId(), NationId::GERMANY);
}

TEST_F(TurnMachine, ANewRefereeEntersTheRecordedPhaseAfreshAndTheOldOneLeavesWithoutStopViews)
{
    // Held by a pointer so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<SequencedReferee>(dice, model, bridge);
    first->start(ActionId::PURCHASE);
    BuyUnitResponse bought;
    first->buyUnit(*player, BuyUnitRequest(UnitType::ARMOR, 2), bought);
    ASSERT_TRUE(bought.isAccepted());
    // Copied out before the referee is gone; this value is all that the second one gets from the
    // first.
    const ActionId recorded = first->currentAction();
    // Takes the views of the entry and the purchase, so that anything found after the reset must
    // come from the destruction.
    bodies();
    first.reset();
    EXPECT_EQ(bodies(), std::vector<std::string>{});

    SequencedReferee second(dice, model, bridge);
    second.start(recorded);
    EXPECT_EQ(names(), (std::vector<std::string>{"StartPurchasing", "UpdateTurn", "Refresh"}));
    // The order of the old phase is gone: ending the action now pays nothing.
    const uint32_t treasury = current()->treasury();
    EndActionResponse response;
    second.endAction(*player, EndActionRequest(), response);
    EXPECT_TRUE(response.isAccepted());
    EXPECT_EQ(current()->treasury(), treasury);
}

TEST_F(TurnMachine, APlayerWhoseViewsFailMissesThemWhileThePhaseChangeGoesOn)
{
    auto failing = server.connect("failing");
    server.join(failing);
    // Set after joining and before the start, so each view of the two phases fails for this
    // player.
    failing->failSends();
    referee.start(ActionId::RESEARCH);
    EXPECT_TRUE(endAction().isAccepted());
    EXPECT_EQ(referee.currentAction(), ActionId::PURCHASE);
    // Three views of the entry and five of the change reach the working player complete and in
    // order, although sending to the other one fails.
    EXPECT_EQ(names(), (std::vector<std::string>{"StartResearch", "UpdateTurn", "Refresh", "UpdateNation",
                                                 "StopResearch", "StartPurchasing", "UpdateTurn", "Refresh"}));
    // The failed player is left for the server to drop once the request has been handled.
    EXPECT_EQ(server.fanOut().takeFailedPlayers(), std::vector<GamePlayer*>{failing.get()});
}

TEST_F(TurnMachine, AFailureWhileAnActionIsDecidedRefusesItAndKeepsThePhase)
{
    referee.start(ActionId::PURCHASE);
    bodies();
    // With no game set up no nation is current: every look-up of it fails.
    model.clear();
    // Unlike a start without a game, which throws, a failure while an action is handled is turned
    // into a refused response, and the exception does not reach the caller.
    EndActionResponse response = endAction();
    EXPECT_FALSE(response.isAccepted());
    EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
    // The phase itself does not depend on the model, so it can still be asked for after the game
    // is cleared.
    EXPECT_EQ(referee.currentAction(), ActionId::PURCHASE);
    EXPECT_EQ(bodies(), std::vector<std::string>{});
}

} // namespace
