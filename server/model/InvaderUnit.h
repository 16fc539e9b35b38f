#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>

class Nation;
class Territory;

// One stack carried by an attacking stack. Unladen: bound for the landing in the carrier's
// unlade territory.
class InvaderCargo {
public:
    InvaderCargo(const UnitType& type, Nation* nation, uint32_t count, bool unladen);

    const UnitType& unitType() const { return m_type; }
    Nation* nation() const { return m_nation; }
    uint32_t count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    bool unladen() const { return m_unladen; }

    void increase(uint32_t amount) { m_count += amount; }
    // Stops at 0.
    void decrease(uint32_t amount);

private:
    UnitType m_type;
    Nation* m_nation;
    uint32_t m_count;
    bool m_unladen;
};

using InvaderCargoList = std::list<InvaderCargo>;
using InvaderCargoRange = ValueRange<InvaderCargoList::iterator, YieldAddress>;

// One attacking stack of a battle plan. The unlade territory, when set, is where its cargo goes
// ashore after a sea battle on the way.
class InvaderUnit {
public:
    // A new UnitId; no unlade territory; no cargo.
    InvaderUnit(const UnitType& type, Nation* nation, uint32_t count, uint32_t movesLeft,
                const CombatTarget& target);

    const UnitId& unitId() const { return m_id; }
    const UnitType& unitType() const { return m_type; }
    Nation* nation() const { return m_nation; }
    uint32_t count() const { return m_count; }
    uint32_t movesLeft() const { return m_movesLeft; }
    const CombatTarget& combatTarget() const { return m_target; }
    // Null when there is none.
    Territory* unladeTerritory() const { return m_unladeTerritory; }
    bool hasUnladeTerritory() const { return m_unladeTerritory != nullptr; }
    bool hasCargo() const { return !m_cargo.empty(); }
    bool isEmpty() const { return m_count == 0; }

    void setUnladeTerritory(Territory* territory) { m_unladeTerritory = territory; }
    void increase(uint32_t amount) { m_count += amount; }
    // Stops at 0.
    void decrease(uint32_t amount);
    void clear() { m_count = 0; }

    // Appends a new cargo entry; never merged with a like one.
    void addCargo(const UnitType& type, Nation* nation, uint32_t count, bool unladen);
    // The cargo entries in the order added.
    InvaderCargoRange cargo() { return {m_cargo.begin(), m_cargo.end()}; }
    // Drops the cargo entries with count 0.
    void removeEmptyCargo();

private:
    UnitId m_id;
    UnitType m_type;
    Nation* m_nation;
    uint32_t m_count;
    uint32_t m_movesLeft;
    CombatTarget m_target;
    Territory* m_unladeTerritory = nullptr;
    InvaderCargoList m_cargo;
};
