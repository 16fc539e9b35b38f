#pragma once

#include "server/battle/Battle.h"

// A battle for a sea zone: attacking submarines may strike first, defending submarines' hits
// sink only ships, and the submarines of both sides may withdraw after each round.
class SeaBattle : public Battle {
public:
    // No ship hits, no ships chosen.
    SeaBattle(const BattlePlan& plan, const Referee& rules);

    void begin() override;
    bool nextPhase() override;
    void nextRound() override;
    // Also returns the ship hits and the ships chosen to 0.
    void removeCasualties() override;

    // The hits of the defending submarines, which only the attacker's ships may take.
    uint32_t shipHits() const { return m_shipHits; }
    void setShipHits(uint32_t hits) { m_shipHits = hits; }
    // Attacking ships chosen as casualties since the casualties were last removed.
    uint32_t shipsKilled() const { return m_shipsKilled; }
    // As killAttacker and resurrectAttacker, counted among the ships chosen instead.
    void killShip(BattleAttacker* stack, uint32_t n);
    void resurrectShip(BattleAttacker* stack, uint32_t n);
    // The phase that opens a round.
    void firstPhase();

private:
    bool attackerHasSubmarine() const;
    bool defenderHasSubmarine() const;
    bool attackerOnlySubmarines() const;
    bool nextAfterCasualties();

    uint32_t m_shipHits = 0;
    uint32_t m_shipsKilled = 0;
};
