/*
 * Steps a land battle through the phases of a round. nextPhase returns false once casualties are
 * being removed, and nextRound then starts again at the attacker's fire, so antiaircraft fire can
 * only come from begin.
 */
#include "server/battle/LandBattle.h"

#include "server/rules/Referee.h"

LandBattle::LandBattle(const BattlePlan& plan, const Referee& rules, bool antiaircraft)
    : Battle(plan, rules), m_antiaircraft(antiaircraft)
{
}

void LandBattle::begin()
{
    // Tested before the phase, so a battle without attackers stops at round 0 even when it had
    // already begun.
    if (attackerCount() == 0) {
        stop();
        setRound(0);
        return;
    }
    if (phase() != BattlePhase::NOT_BEGUN)
        return;
    setPhase(m_antiaircraft && hasAircraft() ? BattlePhase::ANTIAIRCRAFT_FIRE : BattlePhase::ATTACKER_FIRES);
    setRound(1);
}

bool LandBattle::nextPhase()
{
    if (phase() == BattlePhase::ANTIAIRCRAFT_FIRE)
        setPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES);
    else if (phase() == BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES)
        setPhase(BattlePhase::ATTACKER_FIRES);
    else if (phase() == BattlePhase::ATTACKER_FIRES)
        setPhase(BattlePhase::DEFENDER_FIRES);
    else if (phase() == BattlePhase::DEFENDER_FIRES)
        setPhase(BattlePhase::REMOVE_CASUALTIES);
    else
        return false;
    return true;
}

void LandBattle::nextRound()
{
    setPhase(BattlePhase::ATTACKER_FIRES);
    clearFiredMarks();
    setRound(round() + 1);
}

bool LandBattle::hasAircraft() const
{
    for (auto stacks = attackers(); stacks.hasNext();)
        if (rules().isAirUnit(stacks.next()->unitType()))
            return true;
    return false;
}
