#pragma once

#include "server/battle/Battle.h"

// A strategic bombing raid: one round of antiaircraft fire, the raiders lost, the bombers' roll.
class RaidBattle : public Battle {
public:
    // No damage.
    RaidBattle(const BattlePlan& plan, const Referee& rules);

    void begin() override;
    bool nextPhase() override;
    // A raid has one round and no withdrawal: both do nothing.
    void nextRound() override {}
    void withdraw() override {}

    uint32_t damage() const { return m_damage; }
    void setDamage(uint32_t damage) { m_damage = damage; }

private:
    uint32_t m_damage = 0;
};
