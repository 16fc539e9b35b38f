#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>
#include <memory>

class Nation;

using CargoList = std::list<std::shared_ptr<CombatUnitCargo>>;
using CargoRange = ValueRange<CargoList::const_iterator, YieldPointer>;

// A stack of units of one type that belongs to one nation and stands in one territory (the
// game model records where). The origin nation is the owner at creation and never changes.
class CombatUnit {
public:
    // A new UnitId; CombatTarget::NONE; no moves left; not committed; no cargo.
    CombatUnit(const UnitType& type, Nation* nation, uint32_t count);

    const UnitId& unitId() const { return m_id; }
    const UnitType& unitType() const { return m_type; }
    const CombatTarget& combatTarget() const { return m_target; }
    Nation* originNation() const { return m_originNation; }
    Nation* nation() const { return m_nation; }
    uint32_t count() const { return m_count; }
    uint32_t movesLeft() const { return m_movesLeft; }
    bool isCommitted() const { return m_committed; }
    bool isEmpty() const { return m_count == 0; }

    // True while the cargo list has entries, empty ones included.
    bool hasCargo() const { return !m_cargo.empty(); }
    // The units of all cargo stacks together.
    uint32_t cargoCount() const;
    // The cargo stacks in the order added.
    CargoRange cargo() const { return {m_cargo.begin(), m_cargo.end()}; }

    void setCombatTarget(const CombatTarget& target) { m_target = target; }
    void setNation(Nation* nation) { m_nation = nation; }
    void setMovesLeft(uint32_t moves) { m_movesLeft = moves; }
    void setCommitted(bool committed) { m_committed = committed; }

    void increase(uint32_t amount) { m_count += amount; }
    // Stops at 0.
    void decrease(uint32_t amount);
    void clear() { m_count = 0; }

    // Appends a new cargo stack (never merged with a like one) and returns it.
    CombatUnitCargo* addCargo(const UnitType& type, Nation* nation, uint32_t count);
    // Drops the cargo stacks with count 0, keeping the order of the others.
    void removeEmptyCargo();

private:
    UnitId m_id;
    UnitType m_type;
    CombatTarget m_target;
    Nation* m_originNation;
    Nation* m_nation;
    uint32_t m_count;
    uint32_t m_movesLeft = 0;
    bool m_committed = false;
    CargoList m_cargo;
};
