#pragma once

#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/TerritoryId.h"
#include "server/battle/BattleUnit.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class BattlePlan;
class CombatUnit;
class CombatUnitCargo;
class InvaderUnit;
class Referee;

using AttackerList = std::list<std::shared_ptr<BattleAttacker>>;
using DefenderList = std::list<std::shared_ptr<BattleDefender>>;
using AttackerIterator = BattleUnitIterator<BattleAttacker>;
using DefenderIterator = BattleUnitIterator<BattleDefender>;

// The record of the one battle in progress: its site, phase and round, the hits each side must
// take and the units it chose, and each side's stacks by state (alive, chosen as casualties,
// withdrawn, dead). A stack is in one list at a time; units that move between lists join a like
// stack there or form a new one. The kinds of battle give it its sequence of phases.
class Battle {
public:
    virtual ~Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // The phase sequence: the first phase and round 1; the next phase of the round (false when
    // the round is over); the next round; the end; the attacker breaks off (to the removal of
    // the withdrawals, unless the kind of battle knows no withdrawal).
    virtual void begin() = 0;
    virtual bool nextPhase() = 0;
    virtual void nextRound() = 0;
    void stop();
    virtual void withdraw();
    // The chosen casualties of both sides become dead; the counters return to 0.
    virtual void removeCasualties();

    // Building the sides: like stacks without cargo merge.
    void addAttacker(InvaderUnit& invader);
    void addDefender(const CombatUnit& unit);
    void addDefender(const CombatUnitCargo& cargo);

    Territory* territory() const { return m_territory; }
    const BattlePhase& phase() const { return m_phase; }
    uint32_t round() const { return m_round; }
    uint32_t attackerCasualties() const { return m_attackerCasualties; }
    uint32_t attackerKilled() const { return m_attackerKilled; }
    uint32_t defenderCasualties() const { return m_defenderCasualties; }
    uint32_t defenderKilled() const { return m_defenderKilled; }
    // Replace the hits to take.
    void setAttackerCasualties(uint32_t hits) { m_attackerCasualties = hits; }
    void setDefenderCasualties(uint32_t hits) { m_defenderCasualties = hits; }

    AttackerIterator attackers() const { return walk(m_attackers); }
    AttackerIterator attackerCasualtyList() const { return walk(m_attackerCasualtyList); }
    AttackerIterator withdrawnAttackers() const { return walk(m_withdrawnAttackers); }
    AttackerIterator deadAttackers() const { return walk(m_deadAttackers); }
    DefenderIterator defenders() const { return walk(m_defenders); }
    DefenderIterator defenderCasualtyList() const { return walk(m_defenderCasualtyList); }
    DefenderIterator withdrawnDefenders() const { return walk(m_withdrawnDefenders); }
    DefenderIterator deadDefenders() const { return walk(m_deadDefenders); }
    // Stacks, not units.
    uint32_t attackerCount() const { return static_cast<uint32_t>(m_attackers.size()); }
    uint32_t defenderCount() const { return static_cast<uint32_t>(m_defenders.size()); }
    uint32_t withdrawnAttackerCount() const { return static_cast<uint32_t>(m_withdrawnAttackers.size()); }
    uint32_t withdrawnDefenderCount() const { return static_cast<uint32_t>(m_withdrawnDefenders.size()); }
    bool isRefuge(const TerritoryId& territory) const;

    // Moves of n units of a stack of the source list (n at most its count). A loaded attacking
    // stack that is split takes along as much of its cargo as the units moved can carry and
    // leaves the rest aboard, so no carried unit is lost or doubled.
    void killAttacker(BattleAttacker* stack, uint32_t n);
    void resurrectAttacker(BattleAttacker* stack, uint32_t n);
    void withdrawAttacker(BattleAttacker* stack, uint32_t n);
    void reinstateAttacker(BattleAttacker* stack, uint32_t n);
    void killDefender(BattleDefender* stack, uint32_t n);
    void resurrectDefender(BattleDefender* stack, uint32_t n);
    void withdrawDefender(BattleDefender* stack, uint32_t n);
    void reinstateDefender(BattleDefender* stack, uint32_t n);

    // Searched among the alive, casualty and withdrawn stacks; throws bad_id ("UnitId").
    BattleAttacker* findAttacker(const UnitId& id) const;
    BattleDefender* findDefender(const UnitId& id) const;
    void removeEmptyAttackers();
    void clearWithdrawals();
    // Clears the fired mark of every alive stack.
    void clearFiredMarks();

protected:
    // Phase 1, round 0, no stacks; the plan's refuges.
    Battle(const BattlePlan& plan, const Referee& rules);

    const Referee& rules() const { return m_rules; }
    void setPhase(const BattlePhase& phase) { m_phase = phase; }
    void setRound(uint32_t round) { m_round = round; }
    // Puts n units of the stack into the target list and shrinks the stack in the source list.
    void moveAttacker(BattleAttacker* stack, uint32_t n, AttackerList& from, AttackerList& to,
                      bool casualty, bool withdrawn);

    AttackerList m_attackers;
    AttackerList m_attackerCasualtyList;
    DefenderList m_defenders;

private:
    template <typename Stack>
    static BattleUnitIterator<Stack> walk(const std::list<std::shared_ptr<Stack>>& list)
    {
        return {list.begin(), list.end()};
    }

    BattleAttacker* joinableAttacker(const AttackerList& list, const UnitType& type, Nation* owner,
                                     const UnitId& invaderId) const;
    void shareCargo(BattleAttacker& from, BattleAttacker& to, uint32_t n) const;
    void moveDefender(BattleDefender* stack, uint32_t n, DefenderList& from, DefenderList& to,
                      bool casualty, bool withdrawn);
    void putDefender(DefenderList& list, const UnitType& type, Nation* owner, uint32_t n,
                     bool casualty, bool withdrawn);

    const Referee& m_rules;
    Territory* m_territory;
    BattlePhase m_phase = BattlePhase::NOT_BEGUN;
    uint32_t m_round = 0;
    uint32_t m_attackerCasualties = 0;
    uint32_t m_attackerKilled = 0;
    uint32_t m_defenderCasualties = 0;
    uint32_t m_defenderKilled = 0;
    AttackerList m_withdrawnAttackers;
    DefenderList m_defenderCasualtyList;
    DefenderList m_withdrawnDefenders;
    AttackerList m_deadAttackers;
    DefenderList m_deadDefenders;
    std::vector<TerritoryId> m_refuges;
};
