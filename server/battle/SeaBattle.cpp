/*
 * Steps a sea battle through its rounds according to the kinds of stack present on each side.
 * firstPhase picks how a round opens, nextPhase moves on and returns false when the round has no
 * further phase, and nextRound opens another. The stacks are examined anew at each choice, so
 * losses and withdrawals can change the path. Killing and resurrecting ships also keeps a count
 * that lasts until casualties are removed.
 */
#include "server/battle/SeaBattle.h"

#include "server/model/Saturating.h"
#include "server/rules/Referee.h"

namespace {

// False when there are no stacks, so the negated tests built on it, such as
// attackerOnlySubmarines, are true for an empty side.
template <typename Iterator, typename Predicate>
bool anyStack(Iterator stacks, Predicate predicate)
{
    while (stacks.hasNext())
        if (predicate(*stacks.next()))
            return true;
    return false;
}

} // namespace

SeaBattle::SeaBattle(const BattlePlan& plan, const Referee& rules)
    : Battle(plan, rules)
{
}

bool SeaBattle::attackerHasSubmarine() const
{
    return anyStack(attackers(), [](const BattleUnit& stack) { return stack.unitType() == UnitType::SUBMARINE; });
}

bool SeaBattle::defenderHasSubmarine() const
{
    return anyStack(defenders(), [](const BattleUnit& stack) { return stack.unitType() == UnitType::SUBMARINE; });
}

bool SeaBattle::attackerOnlySubmarines() const
{
    return !anyStack(attackers(), [](const BattleUnit& stack) { return stack.unitType() != UnitType::SUBMARINE; });
}

// Against defenders without ships the submarines get no opening phase, and a force of submarines
// alone leaves the first fire to the defender. A submarine with a fighter beside it opens with
// ATTACKER_FIRES there.
void SeaBattle::firstPhase()
{
    const Referee& unitRules = rules();
    bool defenderHasShip =
        anyStack(defenders(), [&unitRules](const BattleUnit& stack) { return unitRules.isSeaUnit(stack.unitType()); });
    if (defenderHasShip)
        setPhase(attackerHasSubmarine() ? BattlePhase::ATTACKER_SUBMARINES_FIRE : BattlePhase::ATTACKER_FIRES);
    else
        setPhase(attackerOnlySubmarines() ? BattlePhase::DEFENDER_FIRES : BattlePhase::ATTACKER_FIRES);
}

void SeaBattle::begin()
{
    if (attackerCount() == 0) {
        stop();
        setRound(0);
        return;
    }
    if (phase() != BattlePhase::NOT_BEGUN)
        return;
    firstPhase();
    setRound(1);
}

bool SeaBattle::nextPhase()
{
    const Referee& unitRules = rules();
    const BattlePhase current = phase();
    if (current == BattlePhase::ATTACKER_SUBMARINES_FIRE) {
        setPhase(BattlePhase::REMOVE_SUBMARINE_CASUALTIES);
    } else if (current == BattlePhase::REMOVE_SUBMARINE_CASUALTIES) {
        // The submarines have had their phase by now, so a force made up only of them passes
        // straight to the defender's fire.
        setPhase(attackerOnlySubmarines() ? BattlePhase::DEFENDER_FIRES : BattlePhase::ATTACKER_FIRES);
    } else if (current == BattlePhase::ATTACKER_FIRES) {
        // Aircraft alone against submarines alone draw no answering fire: the round skips
        // DEFENDER_FIRES, and either casualty phase leads on to nextAfterCasualties.
        bool onlyAircraft = !anyStack(
            attackers(), [&unitRules](const BattleUnit& stack) { return !unitRules.isAirUnit(stack.unitType()); });
        bool onlySubmarines = !anyStack(
            defenders(), [](const BattleUnit& stack) { return stack.unitType() != UnitType::SUBMARINE; });
        setPhase(onlyAircraft && onlySubmarines ? BattlePhase::REMOVE_ONE_SIDED_CASUALTIES
                                                : BattlePhase::DEFENDER_FIRES);
    } else if (current == BattlePhase::DEFENDER_FIRES) {
        setPhase(BattlePhase::REMOVE_CASUALTIES);
    } else if (current == BattlePhase::REMOVE_CASUALTIES || current == BattlePhase::REMOVE_ONE_SIDED_CASUALTIES) {
        return nextAfterCasualties();
    } else if (current == BattlePhase::ATTACKER_SUBMARINES_WITHDRAW && defenderHasSubmarine()) {
        setPhase(BattlePhase::DEFENDER_SUBMARINES_WITHDRAW);
    } else {
        return false;
    }
    return true;
}

// After the round's casualties: the attacking submarines' withdrawal, else the defending ones'.
bool SeaBattle::nextAfterCasualties()
{
    if (attackerHasSubmarine())
        setPhase(BattlePhase::ATTACKER_SUBMARINES_WITHDRAW);
    else if (defenderHasSubmarine())
        setPhase(BattlePhase::DEFENDER_SUBMARINES_WITHDRAW);
    else
        return false;
    return true;
}

void SeaBattle::nextRound()
{
    firstPhase();
    clearFiredMarks();
    setRound(round() + 1);
}

void SeaBattle::removeCasualties()
{
    Battle::removeCasualties();
    m_shipsKilled = 0;
    m_shipHits = 0;
}

void SeaBattle::killShip(BattleAttacker* stack, uint32_t n)
{
    moveAttacker(stack, n, m_attackers, m_attackerCasualtyList, true, false);
    m_shipsKilled += n;
}

void SeaBattle::resurrectShip(BattleAttacker* stack, uint32_t n)
{
    moveAttacker(stack, n, m_attackerCasualtyList, m_attackers, false, false);
    // Stops at 0 instead of wrapping: with 1 ship counted and 2 brought back, the count becomes 0.
    m_shipsKilled = subtractSaturating(m_shipsKilled, n);
}
