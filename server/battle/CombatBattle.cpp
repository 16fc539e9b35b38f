/*
 * Carries out the steps that the kinds of battle share, between three sets of units: the battle
 * record's stacks, the plan's invaders and the site's units in the game model. A request is first
 * resolved to a stack of the record and checked, then the record changes, then the views go out
 * and the response is accepted. The outcome is written later from the record's dead and withdrawn
 * lists, which are only read here while invaders and site units are decreased. Emptied invaders
 * and units stay in place until a removeEmpty call sweeps them, so the sweeps come after the loops
 * that hold pointers to them.
 */
#include "server/battle/CombatBattle.h"

#include "foundation/ids/bad_id.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <memory>

namespace {

// Compares ids, not addresses; both pointers are dereferenced, so neither may be null.
bool sameNation(Nation* first, Nation* second)
{
    return first->nationId() == second->nationId();
}

template <typename Iterator>
uint32_t unitsIn(Iterator stacks)
{
    // Counts units rather than stacks: stacks of 3 and 2 give 5. The iterator is a copy, so the
    // caller's own walk does not move.
    uint32_t units = 0;
    while (stacks.hasNext())
        units += stacks.next()->count();
    return units;
}

template <typename Stack>
bool standsIn(const Stack& stack, bool casualty, bool withdrawn)
{
    // Both flags must match, so an alive stack is one with neither flag set.
    return stack.isCasualty() == casualty && stack.isWithdrawn() == withdrawn;
}

} // namespace

CombatBattle::CombatBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge, BattlePlan& battlePlan)
    : m_referee(referee), m_gameModel(gameModel), m_guiBridge(guiBridge), m_battlePlan(battlePlan)
{
}

Territory* CombatBattle::territory() const
{
    return m_battlePlan.territory();
}

Nation* CombatBattle::currentNation() const
{
    return m_gameModel.currentNation();
}

bool CombatBattle::isPhase(const BattlePhase& phase)
{
    return battle().phase() == phase;
}

bool CombatBattle::playsCurrent(const GamePlayer& player) const
{
    return player.playsNation(currentNation());
}

bool CombatBattle::playsDefendingNation(const GamePlayer& player)
{
    // Three lists are searched, so a player whose stacks have all been chosen as casualties or
    // withdrawn still counts as a defender; one with only dead stacks does not.
    Battle& record = battle();
    return anyOwnedBy(record.defenders(), player) || anyOwnedBy(record.defenderCasualtyList(), player)
        || anyOwnedBy(record.withdrawnDefenders(), player);
}

void CombatBattle::acceptChange(GameMasterResponse& response)
{
    // The update views go out before accept() sends the refresh that makes players redraw.
    showChange();
    accept(response);
}

void CombatBattle::acceptBegin(GameMasterResponse& response)
{
    if (isPhase(BattlePhase::STOP))
        showChange();
    accept(response);
}

void CombatBattle::accept(GameMasterResponse& response)
{
    response.setAccepted();
    m_guiBridge.refresh();
}

BattleAttacker* CombatBattle::namedAttacker(const BattleUnitRequest& request, StackState state)
{
    BattleAttacker* stack = nullptr;
    try {
        stack = battle().findAttacker(request.getUnitId());
    } catch (const bad_id&) {
        return nullptr;
    }
    // The search covers several lists, so finding the id is not enough: the stack's flags tell
    // which list it stands in.
    bool wanted = standsIn(*stack, state == StackState::CASUALTY, state == StackState::WITHDRAWN);
    // A stack of 3 accepts counts 1 to 3. The record's move methods require a count no larger than
    // the stack's, and this check ensures it.
    return wanted && request.getCount() > 0 && request.getCount() <= stack->count() ? stack : nullptr;
}

BattleDefender* CombatBattle::namedDefender(const GamePlayer& player, const BattleUnitRequest& request,
                                            StackState state)
{
    BattleDefender* stack = nullptr;
    try {
        stack = battle().findDefender(request.getUnitId());
    } catch (const bad_id&) {
        return nullptr;
    }
    // Ownership is part of the test, so one defending player cannot move the stacks of another.
    bool wanted = standsIn(*stack, state == StackState::CASUALTY, state == StackState::WITHDRAWN)
        && player.playsNation(stack->owner());
    return wanted && request.getCount() > 0 && request.getCount() <= stack->count() ? stack : nullptr;
}

bool CombatBattle::chooseAttackers(const BattleUnitRequest& request, bool kill, bool airOnly)
{
    // Choosing looks among the alive stacks, taking back among the casualties, so a UnitId from
    // the wrong list is refused. The aircraft limit applies only to choosing.
    BattleAttacker* stack = namedAttacker(request, kill ? StackState::ALIVE : StackState::CASUALTY);
    if (!stack || (kill && airOnly && !m_referee.isAirUnit(stack->unitType())))
        return false;
    if (kill)
        battle().killAttacker(stack, request.getCount());
    else
        battle().resurrectAttacker(stack, request.getCount());
    return true;
}

bool CombatBattle::chooseDefenders(const GamePlayer& player, const BattleUnitRequest& request, bool kill,
                                   bool seaOnly)
{
    BattleDefender* stack = namedDefender(player, request, kill ? StackState::ALIVE : StackState::CASUALTY);
    // The ship limit applies only to choosing; taking back is open to whatever stack stands among
    // the player's casualties.
    if (!stack || (kill && seaOnly && !m_referee.isSeaUnit(stack->unitType())))
        return false;
    if (kill)
        battle().killDefender(stack, request.getCount());
    else
        battle().resurrectDefender(stack, request.getCount());
    return true;
}

void CombatBattle::breakOff(bool submarinesStay)
{
    // Asked before the moves below, because withdrawing changes the alive list that this check
    // walks.
    bool allAircraft = onlyAircraftAttack();
    // Collected first and moved afterwards: withdrawAttacker changes the alive list, and an
    // iterator must not outlive the removal of its element.
    std::vector<BattleAttacker*> leaving;
    for (auto stacks = battle().attackers(); stacks.hasNext();) {
        BattleAttacker* stack = stacks.next();
        if (!submarinesStay || stack->unitType() != UnitType::SUBMARINE)
            leaving.push_back(stack);
    }
    for (BattleAttacker* stack : leaving)
        battle().withdrawAttacker(stack, stack->count());
    // True also when no attacker was alive to begin with; the battle then stops as well.
    if (allAircraft) {
        battle().clearWithdrawals();
        battle().stop();
    } else {
        battle().withdraw();
    }
}

void CombatBattle::advance()
{
    if (battle().nextPhase())
        return;
    battle().nextRound();
    // Cleared only when a new round starts, not on a change of phase within the round.
    m_roundFired = false;
}

uint32_t CombatBattle::fireAttackerStack(BattleUnit& stack)
{
    if (stack.hasFired())
        return 0;
    // Marked before the roll, so a repeated request in the same round gets 0 and rolls no more
    // dice.
    stack.setFired();
    return m_referee.attackRoll(stack.unitType(), stack.count());
}

uint32_t CombatBattle::fireDefenderStack(BattleUnit& stack)
{
    if (stack.hasFired())
        return 0;
    stack.setFired();
    // Unlike the attack roll, this one also takes the stack's owner, since the rules look at
    // technology here.
    return m_referee.defenceRollWithTechnology(stack.owner(), stack.unitType(), stack.count());
}

bool CombatBattle::checkCasualtyCount(GameMasterResponse& response, uint32_t hits, uint32_t chosen) const
{
    if (chosen == hits)
        return true;
    // With 3 hits, 2 chosen gives TOO_FEW_CASUALTIES and 4 gives TOO_MANY_CASUALTIES.
    response.setReason(chosen < hits ? ReasonId::TOO_FEW_CASUALTIES : ReasonId::TOO_MANY_CASUALTIES);
    return false;
}

uint32_t CombatBattle::attackerUnitCount()
{
    // Choosing a casualty only shifts units between these two lists, so the sum holds steady
    // during the choice: 6 alive, or 4 alive and 2 chosen, both give 6.
    return unitsIn(battle().attackers()) + unitsIn(battle().attackerCasualtyList());
}

uint32_t CombatBattle::defenderUnitCount()
{
    return unitsIn(battle().defenders()) + unitsIn(battle().defenderCasualtyList());
}

bool CombatBattle::onlyAircraftAttack()
{
    for (auto stacks = battle().attackers(); stacks.hasNext();)
        if (!m_referee.isAirUnit(stacks.next()->unitType()))
            return false;
    return true;
}

void CombatBattle::hideInvaders(const CombatTarget& target)
{
    // Only the view changes; the invaders remain in the plan.
    for (InvaderUnit* invader : invadersWith(target))
        m_guiBridge.removeUnit(invader);
}

void CombatBattle::removeFromSite(const BattleUnit& stack)
{
    removeFromSite(stack, stack.count());
}

void CombatBattle::removeFromSite(const BattleUnit& stack, uint32_t count)
{
    uint32_t left = count;
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory()));
    // Takes from like stacks in order until the count is met: 5 from stacks of 3 and 4 leaves 0
    // and 2. If the like stacks run out first, the remainder is ignored. Emptied stacks stay in
    // the model until removeEmptyUnits().
    while (left > 0 && units->hasNext()) {
        CombatUnit* unit = units->next();
        if (unit->unitType() != stack.unitType() || !sameNation(unit->nation(), stack.owner()))
            continue;
        uint32_t taken = std::min(unit->count(), left);
        unit->decrease(taken);
        left -= taken;
    }
}

void CombatBattle::removeFromInvaders(const BattleAttacker& stack)
{
    // Takes every invader of the plan, whatever its combat target, unlike removeDeadInvaders.
    std::vector<InvaderUnit*> invaders;
    std::unique_ptr<InvaderForce> force(m_battlePlan.invaders());
    while (force->hasNext())
        invaders.push_back(force->next());
    takeOffInvaders(stack, invaders);
}

CombatUnit* CombatBattle::createCommitted(const BattleUnit& stack, Territory* territory)
{
    // Sends no view, so that a caller can load cargo on the new unit before showing it.
    CombatUnit* unit = m_gameModel.createCombatUnit(stack.unitType(), stack.owner(), stack.count(), territory);
    unit->setCommitted(true);
    return unit;
}

CombatUnit* CombatBattle::restoreUnit(const BattleUnit& stack, Territory* territory)
{
    CombatUnit* unit = createCommitted(stack, territory);
    m_guiBridge.addUnit(unit, territory);
    return unit;
}

void CombatBattle::restoreAttacker(const BattleAttacker& stack, Territory* territory)
{
    CombatUnit* unit = createCommitted(stack, territory);
    for (auto cargo = stack.cargoList(); cargo.hasNext();) {
        BattleAttacker::Cargo* entry = cargo.next();
        unit->addCargo(entry->unitType(), entry->owner(), entry->count());
    }
    // Sent after the cargo is aboard, because the view shows the stack together with its cargo.
    m_guiBridge.addUnit(unit, territory);
}

void CombatBattle::restoreWithdrawnAttackers(Territory* territory)
{
    for (auto stacks = battle().withdrawnAttackers(); stacks.hasNext();) {
        BattleAttacker* stack = stacks.next();
        // Stacks that are not non-air combat units are passed over and keep their place in the
        // plan.
        if (!m_referee.isNonAirCombatUnit(stack->unitType()))
            continue;
        restoreAttacker(*stack, territory);
        removeFromInvaders(*stack);
    }
}

void CombatBattle::restoreWithdrawnDefenders(Territory* territory)
{
    for (auto stacks = battle().withdrawnDefenders(); stacks.hasNext();) {
        BattleDefender* stack = stacks.next();
        if (!m_referee.isNonAirCombatUnit(stack->unitType()))
            continue;
        restoreUnit(*stack, territory);
        removeFromSite(*stack);
    }
    // One sweep after the loop clears the site stacks that removeFromSite emptied.
    m_gameModel.removeEmptyUnits();
}

void CombatBattle::removeDeadInvaders(const CombatTarget& target)
{
    std::vector<InvaderUnit*> invaders = invadersWith(target);
    // Losses without a source invader fall first on the stacks with the fewest moves left, and the
    // stable sort keeps plan order among equals. With two like unloaded stacks of 2, having 1 and
    // 3 moves left, 2 dead empty the first and spare the second.
    std::stable_sort(invaders.begin(), invaders.end(),
                     [](InvaderUnit* a, InvaderUnit* b) { return a->movesLeft() < b->movesLeft(); });
    for (auto stacks = battle().deadAttackers(); stacks.hasNext();)
        takeOffInvaders(*stacks.next(), invaders);
    // Must wait until all dead stacks are handled, since the vector still points at the emptied
    // invaders.
    m_battlePlan.removeEmptyInvaders();
}

void CombatBattle::dropExcessCargo(const CombatTarget& target)
{
    for (InvaderUnit* invader : invadersWith(target)) {
        uint32_t capacity = m_referee.cargoCapacity(invader->unitType(), invader->count());
        uint32_t load = 0;
        for (auto cargo = invader->cargo(); cargo.hasNext();) {
            InvaderCargo* entry = cargo.next();
            load += m_referee.cargoSize(entry->unitType(), entry->count());
        }
        // Also guards the unsigned subtraction below, which would wrap if capacity exceeded load.
        if (capacity >= load)
            continue;
        uint32_t excess = load - capacity;
        uint32_t freed = 0;
        for (auto cargo = invader->cargo(); cargo.hasNext() && freed < excess;) {
            InvaderCargo* entry = cargo.next();
            // Whole units go one at a time from the first entries on, so more may be freed than
            // needed: capacity 5 and load 8 give an excess of 3, and units of size 2 lose two,
            // freeing 4.
            while (entry->count() > 0 && freed < excess) {
                entry->decrease(1);
                freed += m_referee.cargoSize(entry->unitType(), 1);
            }
        }
    }
    m_battlePlan.removeEmptyInvaders();
}

void CombatBattle::settleInvaders(const CombatTarget& target)
{
    // The dead go first because capacity is reckoned from the invader's remaining count; the other
    // way round, cargo of lost carriers would not be seen as excess.
    removeDeadInvaders(target);
    dropExcessCargo(target);
}

void CombatBattle::placeInvaders(const CombatTarget& target)
{
    for (InvaderUnit* invader : invadersWith(target)) {
        if (invader->isEmpty())
            continue;
        CombatUnit* unit = m_gameModel.createCombatUnit(invader->unitType(), invader->nation(), invader->count(),
                                                        territory());
        unit->setMovesLeft(invader->movesLeft());
        unit->setCommitted(true);
        for (auto cargo = invader->cargo(); cargo.hasNext();) {
            InvaderCargo* entry = cargo.next();
            // Entries marked unladen are not loaded on the new unit, nor are those emptied by
            // losses.
            if (!entry->unladen() && !entry->isEmpty())
                unit->addCargo(entry->unitType(), entry->nation(), entry->count());
        }
        m_guiBridge.addUnit(unit, territory());
        // Emptying the invader hands its units over to the model: the sweep below then removes it,
        // and it cannot be placed twice.
        invader->clear();
    }
    m_battlePlan.removeEmptyInvaders();
}

std::vector<InvaderUnit*> CombatBattle::invadersWith(const CombatTarget& target) const
{
    // Gathered into a vector so that callers can sort it and walk it repeatedly; the pointers hold
    // only until the plan removes its empty invaders.
    std::vector<InvaderUnit*> invaders;
    std::unique_ptr<InvaderForce> force(m_battlePlan.invaders());
    while (force->hasNext()) {
        InvaderUnit* invader = force->next();
        if (invader->combatTarget() == target)
            invaders.push_back(invader);
    }
    return invaders;
}

// A stack made from a loaded invading stack leaves that stack, with the cargo it carried in the
// battle; other stacks leave the unloaded invading stacks of their nation and type, in order.
void CombatBattle::takeOffInvaders(const BattleAttacker& stack, const std::vector<InvaderUnit*>& invaders)
{
    if (stack.invaderId() != UnitId()) {
        auto source = std::find_if(invaders.begin(), invaders.end(),
                                   [&stack](InvaderUnit* invader) { return invader->unitId() == stack.invaderId(); });
        // If the source is not among the invaders given, nothing is taken; the loss never passes
        // to another stack.
        if (source != invaders.end()) {
            (*source)->decrease(stack.count());
            takeCargoOff(**source, stack);
        }
        return;
    }
    uint32_t left = stack.count();
    for (auto invader = invaders.begin(); invader != invaders.end() && left > 0; ++invader) {
        // Loaded invaders are skipped because their losses arrive through stacks that carry their
        // invaderId.
        if ((*invader)->hasCargo() || (*invader)->unitType() != stack.unitType()
            || !sameNation((*invader)->nation(), stack.owner()))
            continue;
        // A stack of 4 against like invaders of 3 and 5 takes 3, then 1, leaving 0 and 4.
        uint32_t taken = std::min((*invader)->count(), left);
        (*invader)->decrease(taken);
        left -= taken;
    }
}

void CombatBattle::takeCargoOff(InvaderUnit& invader, const BattleAttacker& stack)
{
    for (auto lost = stack.cargoList(); lost.hasNext();) {
        BattleAttacker::Cargo* entry = lost.next();
        uint32_t left = entry->count();
        for (auto cargo = invader.cargo(); cargo.hasNext() && left > 0;) {
            InvaderCargo* carried = cargo.next();
            // The landing mark must agree too, so losses among landing cargo do not reduce like
            // units still aboard, or the reverse.
            if (carried->unitType() != entry->unitType() || !sameNation(carried->nation(), entry->owner())
                || carried->unladen() != entry->isLanding())
                continue;
            // One lost entry may span several carried ones: 3 lost against 2 and 4 leaves 0 and 3.
            uint32_t taken = std::min(carried->count(), left);
            carried->decrease(taken);
            left -= taken;
        }
    }
}
