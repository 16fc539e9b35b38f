/*
 * Checks the order and the limits of battles in the combat resolution phase. Battle plans are
 * written straight into the model, the phase is started, and battles are run with requests from
 * one player who holds all five nations and so acts for both sides. Dice are scripted through
 * faces just before the shot that rolls them, and results are read from the responses, the views
 * and the model. Plans have to be made before a battle begins, and one battle has to end before
 * another can begin.
 */
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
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
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "tests/TemporaryDirectory.h"
#include "tests/server/sequence/NonCombatCoast.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr uint32_t RAIDED = 3; // Germany's, raided and invaded
constexpr uint32_t INVADED = 8; // the United Kingdom's, invaded only

constexpr uint32_t ZONE = 14;     // an empty sea zone off the German 120 and 36
constexpr uint32_t DEFENDED = 120; // German, with infantry, armour and a fighter
constexpr uint32_t EMPTIED = 36;   // German, emptied by the fixtures that land there
constexpr uint32_t CAPITAL = 49;   // Germany's, raided and invaded

// The combat resolution of the Soviet Union on the standard setup, with battle plans made in the
// model, and the battle requests as the one player of every nation sends them.
class CombatResolution : public TurnTest {
public:
    // The defending side's requests need a player of its nations.
    CombatResolution()
    {
        for (const NationId* nation : {&NationId::GERMANY, &NationId::JAPAN, &NationId::UNITED_KINGDOM,
                                       &NationId::UNITED_STATES, &NationId::SOVIET_UNION})
            player->addNation(*nation);
    }

    // Stands in for the movement phase: the site is marked as attacked and the invader is put into
    // its plan, without a stack being placed on the board or moved. A second call for the same
    // site adds to the same plan, which is how a raid and an invasion come to share one.
    InvaderUnit* plan(uint32_t site, const UnitType& type, const CombatTarget& target, uint32_t count = 1)
    {
        model.territory(TerritoryId(site))->setAttacked(true);
        return model.battlePlan(TerritoryId(site))->addInvader(type, current(), count, 0, target);
    }
    // A transport in the zone carrying one unit of the type bound for the landing at the site.
    void landing(uint32_t zone, uint32_t site, const UnitType& type)
    {
        // The unit appears twice, as cargo of a transport in the zone's plan and as an invader in
        // the plan of the site. Each call adds a transport of its own, so two landings from one
        // zone give its plan two transports.
        InvaderUnit* transport = plan(zone, UnitType::TRANSPORT, CombatTarget::TERRITORY);
        transport->setUnladeTerritory(model.territory(TerritoryId(site)));
        transport->addCargo(type, current(), 1, true);
        plan(site, type, CombatTarget::TERRITORY);
        // This has to follow plan(), which provides the site's plan that is looked up here.
        model.findBattlePlan(TerritoryId(site))->setMode(2);
    }
    // Takes away the units of every nation at the site but leaves its owner as it is. The stacks
    // are first brought down to zero and only removed from the model after the loop, so the list
    // is not changed while it is being walked.
    void empty(uint32_t site)
    {
        std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(site)));
        while (units->hasNext()) {
            CombatUnit* unit = units->next();
            unit->decrease(unit->count());
        }
        model.removeEmptyUnits();
    }
    void enter()
    {
        referee.start(ActionId::RESOLVE_COMBAT);
        bodies();
    }

    // Response and the Referee method are named by the caller, and Request is deduced. The
    // wrappers below mostly keep just the accepted flag; those that need the content read it from
    // the response.
    template <auto POSTER, typename Response, typename Request>
    Response send(const Request& request)
    {
        Response response;
        (referee.*POSTER)(*player, request, response);
        return response;
    }
    bool begin(uint32_t site)
    {
        return send<&Referee::beginBattle, BeginBattleResponse>(BeginBattleRequest(TerritoryId(site))).isAccepted();
    }
    bool end(uint32_t site)
    {
        return send<&Referee::endBattle, EndBattleResponse>(EndBattleRequest(TerritoryId(site))).isAccepted();
    }
    bool attackers(uint32_t site)
    {
        return send<&Referee::getAttackers, GetAttackersResponse>(GetAttackersRequest(TerritoryId(site)))
            .isAccepted();
    }
    // The unit types of the battle's attacking or defending stacks, in their order; none when refused.
    std::vector<uint32_t> attackingTypes(uint32_t site)
    {
        return typesIn(
            send<&Referee::getAttackers, GetAttackersResponse>(GetAttackersRequest(TerritoryId(site))));
    }
    std::vector<uint32_t> defendingTypes(uint32_t site)
    {
        return typesIn(
            send<&Referee::getDefenders, GetDefendersResponse>(GetDefendersRequest(TerritoryId(site))));
    }
    // The battle's phase; none when the request is refused.
    std::optional<uint32_t> phase(uint32_t site)
    {
        GetBattleStateResponse response =
            send<&Referee::getBattleState, GetBattleStateResponse>(GetBattleStateRequest(TerritoryId(site)));
        // A refusal is kept apart from any phase number, so comparing two results also notices
        // when the battle can no longer be asked for.
        if (!response.isAccepted())
            return std::nullopt;
        return response.phase().value();
    }
    bool fireDefender(uint32_t site)
    {
        return send<&Referee::fireDefender, FireDefenderResponse>(FireDefenderRequest(TerritoryId(site)))
            .isAccepted();
    }
    bool fireAttacker(uint32_t site)
    {
        return send<&Referee::fireAttacker, FireAttackerResponse>(FireAttackerRequest(TerritoryId(site)))
            .isAccepted();
    }
    bool removeCasualties(uint32_t site)
    {
        return send<&Referee::removeCasualties, RemoveCasualtiesResponse>(RemoveCasualtiesRequest(TerritoryId(site)))
            .isAccepted();
    }
    // The sites of the last UpdateCombat view since the last call; none when there is none.
    std::optional<std::vector<uint32_t>> shownSites()
    {
        // Having no view at all and having a view that lists no sites are different results: the
        // first leaves this unset, the second gives an empty list. Reading the views also uses
        // them up, so a test empties them before the request it wants to look at.
        std::optional<std::vector<uint32_t>> sites;
        for (const std::string& view : bodies()) {
            // True for views that do not start with this id; rfind with position 0 looks at the
            // beginning only.
            if (view.rfind("<Id>145</Id>", 0) != 0)
                continue;
            // Starts a fresh list for each matching view, which drops the sites of an earlier one
            // and leaves those of the last.
            sites.emplace();
            const std::regex id("<TerritoryId>([0-9]+)</TerritoryId>");
            for (auto match = std::sregex_iterator(view.begin(), view.end(), id); match != std::sregex_iterator();
                 ++match)
                sites->push_back(static_cast<uint32_t>(std::stoul((*match)[1])));
        }
        return sites;
    }
    static std::vector<uint32_t> typesIn(const GameMasterResponse& response)
    {
        // Gathers one number for each UnitType element in document order, so a stack counts once
        // however many units it has.
        std::vector<uint32_t> types;
        const std::string text = responseText(response);
        const std::regex type("<UnitType>([0-9]+)</UnitType>");
        for (auto match = std::sregex_iterator(text.begin(), text.end(), type); match != std::sregex_iterator();
             ++match)
            types.push_back(static_cast<uint32_t>(std::stoul((*match)[1])));
        return types;
    }
    static UnitId firstUnitId(const GameMasterResponse& response)
    {
        std::smatch id;
        // The match refers to this string, so it has to outlive the conversion of the id below.
        const std::string text = responseText(response);
        std::regex_search(text, id, std::regex("<UnitId>([0-9]+)</UnitId>"));
        return UnitId(id.empty() ? 0 : static_cast<uint32_t>(std::stoul(id[1])));
    }
    NationId owner(uint32_t site) { return model.territory(TerritoryId(site))->owner()->nationId(); }
};

TEST_F(CombatResolution, RaidsComeFirstOneBattleAtATimeAndThePhaseEndsOnlyWithoutPlans)
{
    // One site gets both a raid and an invasion, the other an invasion alone, so the refusal of
    // the second site can only come from the raid still planned at the first.
    plan(RAIDED, UnitType::BOMBER, CombatTarget::INDUSTRY);
    plan(RAIDED, UnitType::ARMOR, CombatTarget::TERRITORY);
    plan(INVADED, UnitType::INFANTRY, CombatTarget::TERRITORY);
    referee.start(ActionId::RESOLVE_COMBAT);
    bodies();

    EXPECT_FALSE(endAction().isAccepted());
    EXPECT_FALSE(begin(INVADED)) << "a land battle while a raid is planned";
    EXPECT_FALSE(begin(4294967295u)) << "an unknown site";
    // Asked before any battle has begun; the same request is accepted as soon as the raid is under
    // way, and still refused for the other site.
    EXPECT_FALSE(attackers(RAIDED)) << "no battle in progress";
    EXPECT_TRUE(begin(RAIDED));
    EXPECT_FALSE(begin(RAIDED)) << "a battle is in progress";
    EXPECT_TRUE(attackers(RAIDED));
    EXPECT_FALSE(attackers(INVADED)) << "another site than the battle's";

    TemporaryDirectory folder;
    // Saving is refused while a battle runs, and the refusal must not leave a file behind.
    SaveGameResponse saved = saveGame(folder.path() + "/game.zel", false);
    EXPECT_FALSE(saved.isAccepted());
    EXPECT_EQ(saved.reason(), ReasonId::BATTLE_IN_PROGRESS);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/game.zel"));
    // A battle in progress holds the phase just as the plans did before it, and the current action
    // has to stay what it was.
    EXPECT_FALSE(endAction().isAccepted());
    EXPECT_EQ(referee.currentAction(), ActionId::RESOLVE_COMBAT);
}

TEST_F(CombatResolution, WithoutPlansTheActionEndsAndTheReportsAreReset)
{
    // The report is set before the phase starts, so that there is something to reset by the time
    // it has ended.
    model.setRocketAttackReport(current(), 4);
    referee.start(ActionId::RESOLVE_COMBAT);
    bodies();
    EXPECT_TRUE(endAction().isAccepted());
    EXPECT_FALSE(model.hasRocketAttackReport());
    EXPECT_EQ(referee.currentAction(), ActionId::NON_COMBAT_MOVEMENT);
}

TEST_F(CombatResolution, TheSeaBattleComesBeforeTheLandingsItCovers)
{
    // The units are removed but the territory stays German, so the landing there meets no
    // defenders and yet has something to conquer.
    empty(EMPTIED);
    // Both landings set out from the same zone, one towards a defended site and one towards the
    // emptied one, so a single sea battle decides when either may go on.
    landing(ZONE, DEFENDED, UnitType::INFANTRY);
    landing(ZONE, EMPTIED, UnitType::ARMOR);
    enter();

    EXPECT_FALSE(begin(DEFENDED)) << "its transport is still at sea";
    EXPECT_FALSE(begin(EMPTIED)) << "its transport is still at sea";
    ASSERT_TRUE(begin(ZONE));
    // The battle is over as soon as it begins, with no shot fired. 14 is the phase in which these
    // tests see EndBattle accepted.
    EXPECT_EQ(phase(ZONE), 14u) << "nobody defends the zone";
    // Empties the views of the begin, so that the sites read below were shown by EndBattle.
    bodies();
    ASSERT_TRUE(end(ZONE));
    // The battle took the landing on empty land ashore and its plan away; the phase lists what is left.
    EXPECT_EQ(shownSites(), std::vector<uint32_t>{DEFENDED});
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(ZONE)));
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(EMPTIED)));
    EXPECT_EQ(owner(EMPTIED), NationId::SOVIET_UNION);
    EXPECT_FALSE(begin(EMPTIED)) << "no plan is left there";
    EXPECT_FALSE(endAction().isAccepted()) << "a landing is still to fight";

    ASSERT_TRUE(begin(DEFENDED)) << "the transport has landed";
    // The numbers are unit types: 1 is the landed infantry, and the defenders are infantry, armour
    // and a fighter as 1, 2 and 6. The transport is not among the attackers.
    EXPECT_EQ(attackingTypes(DEFENDED), std::vector<uint32_t>{1});
    EXPECT_EQ(defendingTypes(DEFENDED), (std::vector<uint32_t>{1, 2, 6})) << "a land battle";
}

TEST_F(CombatResolution, ASiteRaidedAndInvadedIsFoughtTwice)
{
    // The two calls add to one plan but with different targets, and the target decides which of
    // the two battles an invader fights in.
    plan(CAPITAL, UnitType::BOMBER, CombatTarget::INDUSTRY);
    plan(CAPITAL, UnitType::ARMOR, CombatTarget::TERRITORY);
    enter();
    Nation* germany = model.nation(NationId::GERMANY);
    // Noted before the raid, because the damage is checked as a difference.
    const uint32_t treasury = germany->treasury();

    ASSERT_TRUE(begin(CAPITAL));
    EXPECT_EQ(attackingTypes(CAPITAL), std::vector<uint32_t>{7}) << "the raid comes first";
    // The raid opens with the defender's shot. The test then goes through that shot, the removal
    // of casualties and the bomber's own roll before the battle is over.
    EXPECT_EQ(phase(CAPITAL), 5u);
    faces.script({6}); // the flak misses
    ASSERT_TRUE(fireDefender(CAPITAL));
    ASSERT_TRUE(removeCasualties(CAPITAL));
    // The face the bomber rolls is the amount lost: a 4 lowers the German treasury by 4, as
    // checked after the battle has ended.
    faces.script({4});
    ASSERT_TRUE(fireAttacker(CAPITAL));
    EXPECT_EQ(phase(CAPITAL), 14u);
    bodies();
    ASSERT_TRUE(end(CAPITAL));
    EXPECT_EQ(germany->treasury(), treasury - 4);
    EXPECT_EQ(shownSites(), std::vector<uint32_t>{CAPITAL}) << "the armour is still to fight there";
    // Ending the raid uses up only the bomber's part of the plan. The armour keeps the plan alive,
    // and with it the phase.
    EXPECT_TRUE(model.hasBattlePlan(TerritoryId(CAPITAL)));
    EXPECT_FALSE(endAction().isAccepted());

    ASSERT_TRUE(begin(CAPITAL)) << "the same site again";
    EXPECT_EQ(attackingTypes(CAPITAL), std::vector<uint32_t>{2}) << "now the land battle";
    EXPECT_NE(phase(CAPITAL), std::optional<uint32_t>(5u));
}

TEST_F(CombatResolution, BattleRequestsReachOnlyTheBattleInProgress)
{
    // The id is kept because KillAttacker below names this real invader together with the wrong
    // site, so the site is the only thing wrong with that request.
    const UnitId invader = plan(DEFENDED, UnitType::INFANTRY, CombatTarget::TERRITORY)->unitId();
    plan(CAPITAL, UnitType::ARMOR, CombatTarget::TERRITORY);
    enter();
    const TerritoryId other(CAPITAL);
    struct Kind {
        const char* name;
        std::function<bool(CombatResolution&)> send;
    };
    // Every request names CAPITAL, which has a plan but no battle at any time in this test. The
    // fixture is passed in as a parameter, so one table serves both rounds: before any battle, and
    // while DEFENDED is being fought over.
    const Kind kinds[] = {
        {"FireAttacker", [&](CombatResolution& t) { return t.fireAttacker(CAPITAL); }},
        {"FireDefender", [&](CombatResolution& t) { return t.fireDefender(CAPITAL); }},
        {"RemoveCasualties", [&](CombatResolution& t) { return t.removeCasualties(CAPITAL); }},
        {"KillAttacker",
         [&](CombatResolution& t) {
             return t.send<&Referee::killAttacker, KillAttackerResponse>(KillAttackerRequest(other, invader, 1))
                 .isAccepted();
         }},
        {"BeginWithdraw",
         [&](CombatResolution& t) {
             return t.send<&Referee::beginWithdraw, BeginWithdrawResponse>(BeginWithdrawRequest(other)).isAccepted();
         }},
        {"EndWithdraw",
         [&](CombatResolution& t) {
             return t.send<&Referee::endWithdraw, EndWithdrawResponse>(EndWithdrawRequest(other)).isAccepted();
         }},
        {"RemoveWithdrawals",
         [&](CombatResolution& t) {
             return t.send<&Referee::removeWithdrawals, RemoveWithdrawalsResponse>(
                         RemoveWithdrawalsRequest(other, TerritoryId(DEFENDED)))
                 .isAccepted();
         }},
        {"GetBattleState", [&](CombatResolution& t) { return t.phase(CAPITAL).has_value(); }},
        {"GetAttackers", [&](CombatResolution& t) { return t.attackers(CAPITAL); }},
        {"GetDefenders",
         [&](CombatResolution& t) {
             return t.send<&Referee::getDefenders, GetDefendersResponse>(GetDefendersRequest(other)).isAccepted();
         }},
        {"EndBattle", [&](CombatResolution& t) { return t.end(CAPITAL); }},
    };

    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(kind.send(*this)) << "no battle in progress";
        EXPECT_TRUE(bodies().empty());
    }
    ASSERT_TRUE(begin(DEFENDED));
    // The phase is kept as the mark of an untouched battle and compared again after each refused
    // request.
    const std::optional<uint32_t> fighting = phase(DEFENDED);
    ASSERT_TRUE(fighting);
    // The begin has sent views, and each round below expects none. Asking for the phase at the end
    // of a round must not send any either, since the next round would find them.
    bodies();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(kind.send(*this)) << "another site than the battle's";
        EXPECT_TRUE(bodies().empty()) << "the battle was not called";
        EXPECT_EQ(phase(DEFENDED), fighting);
    }
    // The counterpart to the refusals: the same kind of request is accepted for the battle's own
    // site and moves it to another phase. The die is scripted for the single infantry that fires.
    faces.script({6});
    EXPECT_TRUE(fireAttacker(DEFENDED)) << "the battle's own site";
    EXPECT_NE(phase(DEFENDED), fighting);
}

TEST_F(CombatResolution, AnEndBattleTheBattleRefusesStillShowsTheSites)
{
    plan(DEFENDED, UnitType::INFANTRY, CombatTarget::TERRITORY);
    plan(CAPITAL, UnitType::ARMOR, CombatTarget::TERRITORY);
    enter();
    ASSERT_TRUE(begin(DEFENDED));
    const std::optional<uint32_t> fighting = phase(DEFENDED);
    // Clears the views of the begin, so that the list of sites can only come from the refused
    // request.
    bodies();

    EXPECT_FALSE(end(DEFENDED)) << "the battle is not over";
    // A refusal by the battle itself still sends the list, unlike a request for the wrong site,
    // which sends nothing. Both sites are listed, 120 before 49, in the order their plans were
    // made here.
    EXPECT_EQ(shownSites(), (std::vector<uint32_t>{DEFENDED, CAPITAL}));
    EXPECT_EQ(phase(DEFENDED), fighting) << "still in progress";
    // The refused end has not freed the way: the battle at the first site is still running, so a
    // second one cannot begin.
    EXPECT_FALSE(begin(CAPITAL));
    EXPECT_TRUE(model.hasBattlePlan(TerritoryId(DEFENDED)));
}

TEST_F(CombatResolution, ALandingWhoseTransportSinksLeavesThePlansWhileTheSeaBattleRuns)
{
    empty(EMPTIED);
    landing(ZONE, EMPTIED, UnitType::ARMOR);
    // A second plan that does not depend on the sea battle, to show that only the landing is lost
    // with the transport.
    plan(DEFENDED, UnitType::INFANTRY, CombatTarget::TERRITORY);
    // The zone needs a defender here, for otherwise the sea battle would be over at once and
    // nothing could sink the transport.
    model.createCombatUnit(UnitType::SUBMARINE, model.nation(NationId::GERMANY), 1,
                           model.territory(TerritoryId(ZONE)));
    enter();

    ASSERT_TRUE(begin(ZONE));
    // No face is scripted for this shot because none is rolled, but the attacker's turn still has
    // to be taken before the defender fires.
    ASSERT_TRUE(fireAttacker(ZONE)) << "a transport rolls no die";
    // A 1 is a hit for the submarine, and it is the only die of the defending side.
    faces.script({1});
    ASSERT_TRUE(fireDefender(ZONE));
    const GetAttackersResponse attacking =
        send<&Referee::getAttackers, GetAttackersResponse>(GetAttackersRequest(TerritoryId(ZONE)));
    // landing() does not hand back the transport it plans, so its id is read from the list of
    // attackers, where it is the only stack.
    const UnitId transport = firstUnitId(attacking);
    const KillAttackerResponse killed =
        send<&Referee::killAttacker, KillAttackerResponse>(KillAttackerRequest(TerritoryId(ZONE), transport, 1));
    ASSERT_TRUE(killed.isAccepted());
    // Choosing the casualty is not enough: the transport leaves the battle with this request, and
    // the plan of its landing is gone right after it, before the sea battle has ended.
    ASSERT_TRUE(removeCasualties(ZONE));
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(EMPTIED))) << "the landing went down with its transport";
    EXPECT_EQ(phase(ZONE), 14u);
    bodies();

    ASSERT_TRUE(end(ZONE));
    EXPECT_EQ(shownSites(), std::vector<uint32_t>{DEFENDED});
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(ZONE)));
    // The territory stays German although nobody defends it, because the armour that was to take
    // it never came ashore.
    EXPECT_EQ(owner(EMPTIED), NationId::GERMANY);
    EXPECT_FALSE(begin(EMPTIED));
    // With the sea battle ended, the remaining plan can be fought as usual, up to its first shot.
    ASSERT_TRUE(begin(DEFENDED));
    faces.script({6});
    ASSERT_TRUE(fireAttacker(DEFENDED));
}

} // namespace
