/*
 * Takes a raid from antiaircraft fire to the attacker's fire, where nextPhase returns false; begin
 * acts only while no phase has begun and the round is still 0.
 */
#include "server/battle/RaidBattle.h"

RaidBattle::RaidBattle(const BattlePlan& plan, const Referee& rules)
    : Battle(plan, rules)
{
}

void RaidBattle::begin()
{
    if (phase() != BattlePhase::NOT_BEGUN || round() != 0)
        return;
    setPhase(BattlePhase::ANTIAIRCRAFT_FIRE);
    setRound(1);
}

bool RaidBattle::nextPhase()
{
    if (phase() == BattlePhase::ANTIAIRCRAFT_FIRE)
        setPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES);
    else if (phase() == BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES)
        setPhase(BattlePhase::ATTACKER_FIRES);
    else
        return false;
    return true;
}
