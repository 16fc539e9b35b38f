/*
 * Keeps the unit stacks of one battle, each side split into fighting, casualty, withdrawn and dead
 * lists. Killing, resurrecting, withdrawing and reinstating all move a number of units from one
 * list to another through moveAttacker or moveDefender, which fill the target first, then shrink
 * the source stack and drop it once empty. Kills and resurrections also adjust the side's killed
 * count. removeCasualties closes the account: it zeroes the counts and passes the casualties to
 * the dead lists, where the find methods no longer look.
 */
#include "server/battle/Battle.h"

#include "foundation/ids/bad_id.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Saturating.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>

namespace {

// Owners are compared by nation id, not by address, and neither pointer may be null.
bool sameOwner(Nation* first, Nation* second)
{
    return first->nationId() == second->nationId();
}

template <typename List>
void dropIfEmpty(List& list, const BattleUnit& stack)
{
    if (!stack.isEmpty())
        return;
    // The id is copied because remove_if may destroy the stack itself while the scan goes on; the
    // caller must not use the stack afterwards.
    UnitId id = stack.unitId();
    list.remove_if([&id](const auto& entry) { return entry->unitId() == id; });
}

// Returns the first stack with that id in the order the lists are given. It never returns null: an
// id found in none of them throws bad_id.
template <typename List>
auto* search(const UnitId& id, std::initializer_list<const List*> lists)
{
    for (const List* list : lists)
        for (const auto& stack : *list)
            if (stack->unitId() == id)
                return stack.get();
    throw bad_id(UnitId::NAME);
}

} // namespace

Battle::Battle(const BattlePlan& plan, const Referee& rules)
    : m_rules(rules), m_territory(plan.territory())
{
    std::unique_ptr<Terrain> refuges(plan.refuges());
    while (refuges->hasNext())
        m_refuges.push_back(refuges->next()->territoryId());
}

void Battle::addAttacker(InvaderUnit& invader)
{
    // A loaded invader always gets a stack of its own, marked with the invader's id; only unloaded
    // ones merge by type and owner.
    BattleAttacker* joined = invader.hasCargo()
        ? nullptr
        : joinableAttacker(m_attackers, invader.unitType(), invader.nation(), UnitId());
    if (joined) {
        joined->increase(invader.count());
        return;
    }
    auto stack = std::make_shared<BattleAttacker>(invader.unitType(), invader.count(), invader.nation(), false, false);
    stack->m_destination = invader.unladeTerritory();
    if (invader.hasCargo())
        stack->m_invaderId = invader.unitId();
    for (auto cargo = invader.cargo(); cargo.hasNext();) {
        InvaderCargo* entry = cargo.next();
        if (entry->unladen())
            stack->addLandingCargo(entry->unitType(), entry->nation(), entry->count());
        else
            stack->addCargo(entry->unitType(), entry->nation(), entry->count());
    }
    m_attackers.push_back(std::move(stack));
}

void Battle::addDefender(const CombatUnit& unit)
{
    putDefender(m_defenders, unit.unitType(), unit.nation(), unit.count(), false, false);
}

// A carried unit defends as part of an ordinary stack of its type and owner, with no link kept to
// its carrier.
void Battle::addDefender(const CombatUnitCargo& cargo)
{
    putDefender(m_defenders, cargo.unitType(), cargo.nation(), cargo.count(), false, false);
}

void Battle::stop()
{
    setPhase(BattlePhase::STOP);
}

// Changes the phase only; the units themselves move through withdrawAttacker and withdrawDefender.
void Battle::withdraw()
{
    setPhase(BattlePhase::REMOVE_WITHDRAWALS);
}

bool Battle::isRefuge(const TerritoryId& territory) const
{
    return std::find(m_refuges.begin(), m_refuges.end(), territory) != m_refuges.end();
}

void Battle::killAttacker(BattleAttacker* stack, uint32_t n)
{
    moveAttacker(stack, n, m_attackers, m_attackerCasualtyList, true, false);
    m_attackerKilled += n;
}

void Battle::resurrectAttacker(BattleAttacker* stack, uint32_t n)
{
    moveAttacker(stack, n, m_attackerCasualtyList, m_attackers, false, false);
    m_attackerKilled = subtractSaturating(m_attackerKilled, n);
}

void Battle::withdrawAttacker(BattleAttacker* stack, uint32_t n)
{
    moveAttacker(stack, n, m_attackers, m_withdrawnAttackers, false, true);
}

void Battle::reinstateAttacker(BattleAttacker* stack, uint32_t n)
{
    moveAttacker(stack, n, m_withdrawnAttackers, m_attackers, false, false);
}

void Battle::killDefender(BattleDefender* stack, uint32_t n)
{
    moveDefender(stack, n, m_defenders, m_defenderCasualtyList, true, false);
    m_defenderKilled += n;
}

void Battle::resurrectDefender(BattleDefender* stack, uint32_t n)
{
    moveDefender(stack, n, m_defenderCasualtyList, m_defenders, false, false);
    m_defenderKilled = subtractSaturating(m_defenderKilled, n);
}

void Battle::withdrawDefender(BattleDefender* stack, uint32_t n)
{
    moveDefender(stack, n, m_defenders, m_withdrawnDefenders, false, true);
}

void Battle::reinstateDefender(BattleDefender* stack, uint32_t n)
{
    moveDefender(stack, n, m_withdrawnDefenders, m_defenders, false, false);
}

BattleAttacker* Battle::findAttacker(const UnitId& id) const
{
    return search<AttackerList>(id, {&m_attackers, &m_attackerCasualtyList, &m_withdrawnAttackers});
}

BattleDefender* Battle::findDefender(const UnitId& id) const
{
    return search<DefenderList>(id, {&m_defenders, &m_defenderCasualtyList, &m_withdrawnDefenders});
}

// Splicing empties both casualty lists without copying a stack. Afterwards these units can no
// longer be found by id, so any resurrection has to come before this call.
void Battle::removeCasualties()
{
    m_defenderKilled = 0;
    m_attackerCasualties = 0;
    m_attackerKilled = 0;
    m_defenderCasualties = 0;
    m_deadAttackers.splice(m_deadAttackers.end(), m_attackerCasualtyList);
    m_deadDefenders.splice(m_deadDefenders.end(), m_defenderCasualtyList);
}

void Battle::removeEmptyAttackers()
{
    m_attackers.remove_if([](const auto& stack) { return stack->isEmpty(); });
}

// Withdrawn stacks are released here, not passed to the dead lists, so they can be neither found
// nor reinstated afterwards.
void Battle::clearWithdrawals()
{
    m_withdrawnAttackers.clear();
    m_withdrawnDefenders.clear();
}

void Battle::clearFiredMarks()
{
    for (const auto& stack : m_attackers)
        stack->clearFired();
    for (const auto& stack : m_defenders)
        stack->clearFired();
}

// Stacks that came from different loaded invading stacks stay apart, so the settlement knows
// whose carrier and cargo each lost unit was.
BattleAttacker* Battle::joinableAttacker(const AttackerList& list, const UnitType& type, Nation* owner,
                                         const UnitId& invaderId) const
{
    for (const auto& candidate : list) {
        if (!candidate->hasCargoList() && candidate->unitType() == type && sameOwner(candidate->owner(), owner)
            && candidate->invaderId() == invaderId)
            return candidate.get();
    }
    return nullptr;
}

// The stack must stand in the from list, since only that list is searched when it becomes empty.
// Units with cargo go into a new stack, so that their cargo does not mix with another's.
void Battle::moveAttacker(BattleAttacker* stack, uint32_t n, AttackerList& from, AttackerList& to,
                          bool casualty, bool withdrawn)
{
    BattleAttacker* joined = stack->hasCargoList()
        ? nullptr
        : joinableAttacker(to, stack->unitType(), stack->owner(), stack->invaderId());
    if (joined) {
        joined->increase(n);
    } else {
        auto part = std::make_shared<BattleAttacker>(stack->unitType(), n, stack->owner(), casualty, withdrawn);
        part->m_destination = stack->m_destination;
        part->m_invaderId = stack->m_invaderId;
        // This has to come before the decrease, because shareCargo compares n with the full count.
        // Moving 2 of 3 units after the decrease would compare 2 with 1 and hand over all the
        // cargo.
        shareCargo(*stack, *part, n);
        to.push_back(std::move(part));
    }
    stack->decrease(n);
    dropIfEmpty(from, *stack);
}

// The whole stack takes all its cargo; a part takes, entry by entry in order, what fits into
// the room its units offer.
void Battle::shareCargo(BattleAttacker& from, BattleAttacker& to, uint32_t n) const
{
    if (n >= from.count()) {
        to.m_cargo.splice(to.m_cargo.end(), from.m_cargo);
        return;
    }
    // With room 5, one entry of size 2 and two of size 3: the first is taken whole and leaves room
    // 3, then one of the second fits and leaves room 0. The other one stays with the old stack.
    uint32_t room = m_rules.cargoCapacity(from.unitType(), n);
    for (const auto& entry : from.m_cargo) {
        uint32_t size = m_rules.cargoSize(entry->unitType(), 1);
        // A size of zero would divide by zero, so such an entry stays behind when only a part
        // moves.
        uint32_t taken = size == 0 ? 0 : std::min(entry->count(), room / size);
        // The search goes on after an entry that does not fit, as a smaller one further on still
        // may.
        if (taken == 0)
            continue;
        to.m_cargo.push_back(std::make_shared<BattleAttacker::Cargo>(entry->unitType(), entry->owner(), taken,
                                                                     entry->isLanding()));
        entry->decrease(taken);
        room -= size * taken;
    }
    // Used-up entries are removed only now, since erasing them inside the loop would break its
    // iterator.
    from.m_cargo.remove_if([](const auto& entry) { return entry->count() == 0; });
}

void Battle::moveDefender(BattleDefender* stack, uint32_t n, DefenderList& from, DefenderList& to,
                          bool casualty, bool withdrawn)
{
    putDefender(to, stack->unitType(), stack->owner(), n, casualty, withdrawn);
    stack->decrease(n);
    dropIfEmpty(from, *stack);
}

// The two flags matter only for a new stack. Merging may ignore them because each defender list is
// always filled with the same pair: casualties with true and false, withdrawals with false and
// true, fighting stacks with both false.
void Battle::putDefender(DefenderList& list, const UnitType& type, Nation* owner, uint32_t n,
                         bool casualty, bool withdrawn)
{
    for (const auto& candidate : list) {
        if (candidate->unitType() == type && sameOwner(candidate->owner(), owner)) {
            candidate->increase(n);
            return;
        }
    }
    list.push_back(std::make_shared<BattleDefender>(type, n, owner, casualty, withdrawn));
}
