#pragma once

#include "server/battle/Battle.h"

// A battle for a land territory: antiaircraft fire in the first round when the site has a gun
// and aircraft attack, then rounds of attacker fire, defender fire and casualties.
class LandBattle : public Battle {
public:
    // Antiaircraft: guns stood in the site when the battle was built.
    LandBattle(const BattlePlan& plan, const Referee& rules, bool antiaircraft);

    void begin() override;
    bool nextPhase() override;
    void nextRound() override;

    // An alive attacking stack is a fighter or bomber stack.
    bool hasAircraft() const;

private:
    bool m_antiaircraft;
};
