/*
 * Decides which battle may be fought next and passes the players' battle requests on to it. The
 * model's battle plans say where there is fighting to do; battleFor turns one into a raid, land or
 * sea battle, and m_battle holds the single battle under way. Requests during a battle go through
 * forward, which drops those naming another site, and the battle itself fills in the response.
 * When a battle has ended and its plan has no invaders left, the plan is removed. Only without a
 * battle and without plans can the phase pass on to the non-combat movement.
 */
#include "server/sequence/ResolveCombatState.h"

#include "foundation/ids/bad_id.h"
#include "server/battle/CombatLandBattle.h"
#include "server/battle/CombatRaidBattle.h"
#include "server/battle/CombatSeaBattle.h"
#include "server/model/BattlePlan.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/EndActionResponse.h"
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
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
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
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/NonCombatMovementState.h"

#include <boost/statechart/transition.hpp>

namespace {

// A plan in this mode waits in battleFor while hasPendingSeaBattle finds a sea battle its troops
// depend on.
constexpr int32_t LANDED_FROM_SEA = 2;

// The plans of the model, walked without keeping the iteration.
template <typename Visit>
void forEachPlan(const GameModel& model, Visit visit)
{
    // The unique_ptr frees the iterator when the walk ends, also when visit throws.
    std::unique_ptr<BattlePlanIterator> plans(model.battlePlans());
    while (plans->hasNext())
        visit(*plans->next());
}

// Stops at the first invader that passes the test; a plan without invaders gives false.
template <typename Test>
bool anyInvader(const BattlePlan& plan, Test test)
{
    std::unique_ptr<InvaderForce> invaders(plan.invaders());
    while (invaders->hasNext())
        if (test(*invaders->next()))
            return true;
    return false;
}

} // namespace

ResolveCombatState::ResolveCombatState(my_context context) : PhaseState(context)
{
    // The rocket report is dereferenced only when there is one, while the flak report is needed on
    // both paths and must exist on entry.
    if (m_model.hasRocketAttackReport())
        m_bridge.startCombat(*m_model.flakReport(), *m_model.rocketAttackReport(), battleSites());
    else
        m_bridge.startCombat(*m_model.flakReport(), battleSites());
    announceTurn();
}

// Destroying m_battle through its unique_ptr needs the complete CombatBattle type, which the
// battle headers included here provide.
ResolveCombatState::~ResolveCombatState() = default;

void ResolveCombatState::exit()
{
    m_bridge.stopCombat();
}

// Lists one site for each plan, in the model's order, including sites whose battle still has to
// wait for another.
std::vector<TerritoryId> ResolveCombatState::battleSites() const
{
    std::vector<TerritoryId> sites;
    forEachPlan(m_model, [&sites](const BattlePlan& plan) { sites.push_back(plan.territory()->territoryId()); });
    return sites;
}

// Both conditions must hold for the same stack: a bomber with another target does not make the
// plan a raid.
bool ResolveCombatState::hasRaiders(const BattlePlan& plan) const
{
    return anyInvader(plan, [](const InvaderUnit& invader) {
        return invader.unitType() == UnitType::BOMBER && invader.combatTarget() == CombatTarget::INDUSTRY;
    });
}

// Counts sites, not raiders: a plan with three raiding stacks adds 1.
uint32_t ResolveCombatState::countRaidSites() const
{
    uint32_t sites = 0;
    forEachPlan(m_model, [&](const BattlePlan& plan) { sites += hasRaiders(plan) ? 1 : 0; });
    return sites;
}

// A sea zone whose plan still holds a stack bound to unlade into the site.
bool ResolveCombatState::hasPendingSeaBattle(const Territory& site) const
{
    bool pending = false;
    forEachPlan(m_model, [&](const BattlePlan& plan) {
        // Only sea zones that still hold invaders can keep a landing waiting; a landing plan is
        // skipped, as it is the one that waits.
        if (plan.hasNoInvaders() || plan.mode() == LANDED_FROM_SEA || !m_referee.isSea(plan.territory()->territoryType()))
            return;
        // Once one plan has matched, the left side keeps the result true and the remaining plans
        // are not searched.
        pending = pending || anyInvader(plan, [&site](const InvaderUnit& invader) {
            return invader.hasUnladeTerritory() && invader.unladeTerritory()->territoryId() == site.territoryId();
        });
    });
    return pending;
}

// Gives the battle that may be fought at the site now, or null when there is none or it has to
// wait. The order of the tests sets the order of fighting: raids, then sea battles, then the
// landings that depend on them. The plan is looked up only after the referee has confirmed it
// exists, since it is dereferenced at once.
std::unique_ptr<CombatBattle> ResolveCombatState::battleFor(Territory& site) const
{
    if (!m_referee.isAttacked(site) || !m_referee.hasBattlePlan(site))
        return nullptr;
    BattlePlan& plan = *m_model.findBattlePlan(site);
    // The raids come first. A raid involves no troops landed from the sea, so it does not wait
    // for their sea battle: a raid waiting for the sea battle that waits for the raids would
    // leave no battle to fight.
    if (countRaidSites() != 0) {
        // The count covers all plans, so a raid at one site also holds back a land battle at
        // another. A site with both raiders and troops gets its raid first, and its land battle
        // only when no plan has raiders left.
        if (!hasRaiders(plan))
            return nullptr;
        return std::make_unique<CombatRaidBattle>(m_referee, m_model, m_bridge, plan);
    }
    // Infantry still in a sea zone's plan and due to unlade here keeps this battle back. Landings
    // whose sea zones are settled, and attacks over land, go on.
    if (plan.mode() == LANDED_FROM_SEA && hasPendingSeaBattle(site))
        return nullptr;
    if (m_referee.isLand(site.territoryType()))
        return std::make_unique<CombatLandBattle>(m_referee, m_model, m_bridge, plan);
    if (m_referee.isSea(site.territoryType()))
        return std::make_unique<CombatSeaBattle>(m_referee, m_model, m_bridge, plan);
    // Thrown inside the decide of the battle's beginning, so it ends there as a refusal.
    throw bad_id("TerritoryType");
}

bool ResolveCombatState::isBattleAt(const TerritoryId& site) const
{
    // An unknown site is refused like any other site that has no battle.
    Territory* territory = m_model.territory(site);
    // Without a battle the test fails before m_battle is dereferenced, so callers may use m_battle
    // once this has returned true.
    return m_battle && m_battle->territory()->territoryId() == territory->territoryId();
}

// The result of decide is dropped on purpose: true means only that the battle was asked, and
// whether the request is accepted is for the battle to write into the response. A wrong site or an
// exception before that leaves the response untouched.
template <typename Event, typename Call>
ResolveCombatState::result ResolveCombatState::forward(const Event& event, const TerritoryId& site, Call call)
{
    decide([&] {
        if (!isBattleAt(site))
            return false;
        call(*m_battle, event.response());
        return true;
    });
    return discard_event();
}

// For operations that need to know who is asking: the event's player goes to the battle ahead of
// the request.
template <typename Event, typename Operation>
ResolveCombatState::result ResolveCombatState::forwardFromPlayer(const Event& event, Operation operation)
{
    return forward(event, event.request().getTerritoryId(), [&](CombatBattle& battle, auto& response) {
        (battle.*operation)(event.player(), event.request(), response);
    });
}

// For operations that take only the request and the response; the player who sent the event is not
// passed on.
template <typename Event, typename Operation>
ResolveCombatState::result ResolveCombatState::forwardFromNation(const Event& event, Operation operation)
{
    return forward(event, event.request().getTerritoryId(),
                   [&](CombatBattle& battle, auto& response) { (battle.*operation)(event.request(), response); });
}

ResolveCombatState::result ResolveCombatState::react(const BeginBattleEvent& event)
{
    decide([&] {
        Territory& site = *m_model.territory(event.request().getTerritoryId());
        // One battle at a time: a second is refused until the first has been ended and m_battle is
        // empty again.
        if (m_battle)
            return false;
        std::unique_ptr<CombatBattle> battle = battleFor(site);
        if (!battle)
            return false;
        battle->beginBattle(event.request(), event.response());
        // Until the battle accepts its beginning it belongs to the local pointer alone. If it
        // refuses, it is destroyed on return and m_battle stays empty, so another site can be
        // tried.
        if (event.response().isAccepted())
            m_battle = std::move(battle);
        return true;
    });
    return discard_event();
}

ResolveCombatState::result ResolveCombatState::react(const EndBattleEvent& event)
{
    const TerritoryId& site = event.request().getTerritoryId();
    decide([&] {
        if (!isBattleAt(site))
            return false;
        m_battle->endBattle(event.request(), event.response());
        if (event.response().isAccepted()) {
            // The battle goes before the plan it was built on, so none is left referring to a
            // removed plan. A plan that still has invaders stays, and battleFor may offer a
            // further battle at the same site.
            m_battle.reset();
            // The battle may have taken other plans away: the site's plan is looked up afresh.
            if (m_model.hasBattlePlan(site) && m_model.findBattlePlan(site)->hasNoInvaders())
                m_model.removeBattlePlan(m_model.findBattlePlan(site));
        }
        // Sent whether or not the battle agreed to end; the list is built anew from the plans that
        // remain.
        m_bridge.updateCombat(battleSites());
        return true;
    });
    return discard_event();
}

ResolveCombatState::result ResolveCombatState::react(const EndActionEvent& event)
{
    // An open battle blocks the end by itself, even if no plan were left. Each remaining plan
    // blocks it too, so no battle can be skipped by ending the action.
    if (m_battle || m_referee.countBattlePlans() != 0)
        return discard_event();
    // The reports were shown on entry. The constructor chooses its view by whether a rocket report
    // exists, so this one must not linger in the model.
    m_model.resetFlakReport();
    m_model.clearRocketAttackReport();
    event.response().setAccepted();
    return transit<NonCombatMovementState>();
}

// Shared by attackers and defenders. A side without stacks still gets an accepted answer, with an
// empty list.
template <typename Response, typename Iterator>
void ResolveCombatState::listStacks(Response& response, Iterator stacks)
{
    while (stacks.hasNext()) {
        const BattleUnit* stack = stacks.next();
        response.addUnit(stack->unitId(), stack->unitType(), stack->count(), stack->owner()->nationId());
    }
    response.setAccepted();
}

ResolveCombatState::result ResolveCombatState::react(const GetAttackersEvent& event)
{
    return forward(event, event.request().getTerritoryId(),
                   [](CombatBattle& battle, auto& response) { listStacks(response, battle.battle().attackers()); });
}

ResolveCombatState::result ResolveCombatState::react(const GetDefendersEvent& event)
{
    return forward(event, event.request().getTerritoryId(),
                   [](CombatBattle& battle, auto& response) { listStacks(response, battle.battle().defenders()); });
}

// Nothing is placed in this phase, so the base's list from the model's reserve is the full answer.
ResolveCombatState::result ResolveCombatState::react(const GetPurchasedUnitsEvent& event)
{
    listPurchasedUnits(event.response());
    return discard_event();
}

ResolveCombatState::result ResolveCombatState::react(const SaveGameEvent& event)
{
    // Saving is given the model but not m_battle, so a battle under way would not be passed along.
    // Unlike most refusals here, this one states its reason.
    if (m_battle) {
        event.response().setReason(ReasonId::BATTLE_IN_PROGRESS);
        return discard_event();
    }
    return PhaseState::react(event);
}

// The attacker's fire, kill and resurrect requests share the route without a player.
ResolveCombatState::result ResolveCombatState::react(const FireAttackerEvent& event)
{
    return forwardFromNation(event, &CombatBattle::fireAttacker);
}

ResolveCombatState::result ResolveCombatState::react(const KillAttackerEvent& event)
{
    return forwardFromNation(event, &CombatBattle::killAttacker);
}

ResolveCombatState::result ResolveCombatState::react(const ResurrectAttackerEvent& event)
{
    return forwardFromNation(event, &CombatBattle::resurrectAttacker);
}

// From here on each reaction passes the player along, so the battle can tell which side a request
// comes from.
ResolveCombatState::result ResolveCombatState::react(const FireDefenderEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::fireDefender);
}

ResolveCombatState::result ResolveCombatState::react(const KillDefenderEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::killDefender);
}

ResolveCombatState::result ResolveCombatState::react(const ResurrectDefenderEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::resurrectDefender);
}

ResolveCombatState::result ResolveCombatState::react(const RemoveCasualtiesEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::removeCasualties);
}

// Beginning, changing and ending a withdrawal all need the battle to be under way at the named
// site; the order among these steps is left to the battle.
ResolveCombatState::result ResolveCombatState::react(const BeginWithdrawEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::beginWithdraw);
}

ResolveCombatState::result ResolveCombatState::react(const WithdrawUnitEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::withdrawUnit);
}

ResolveCombatState::result ResolveCombatState::react(const ReinstateUnitEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::reinstateUnit);
}

ResolveCombatState::result ResolveCombatState::react(const EndWithdrawEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::endWithdraw);
}

ResolveCombatState::result ResolveCombatState::react(const GetBattleStateEvent& event)
{
    return forwardFromPlayer(event, &CombatBattle::getBattleState);
}

ResolveCombatState::result ResolveCombatState::react(const RemoveWithdrawalsEvent& event)
{
    // This request names its site through getBattleTerritoryId, which forwardFromPlayer does not
    // read, so the call is written out here with the player passed by hand.
    return forward(event, event.request().getBattleTerritoryId(), [&](CombatBattle& battle, auto& response) {
        battle.removeWithdrawals(event.player(), event.request(), response);
    });
}
