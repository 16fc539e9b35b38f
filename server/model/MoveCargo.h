#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>

class Nation;

// Units that travel aboard a move: they stand for a cargo stack or a boarded stack of the board.
// Changing an entry does not mark its move as changed.
class MoveCargo {
public:
    MoveCargo(const UnitId& unitId, const UnitType& unitType, Nation* nation, uint32_t count)
        : m_unitId(unitId), m_unitType(unitType), m_nation(nation), m_count(count) {}

    const UnitId& unitId() const { return m_unitId; }
    const UnitType& unitType() const { return m_unitType; }
    Nation* nation() const { return m_nation; }
    uint32_t count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    void add(uint32_t n) { m_count += n; }

protected:
    void clearCount() { m_count = 0; }

private:
    UnitId m_unitId;
    UnitType m_unitType;
    Nation* m_nation;
    uint32_t m_count;
};

// Cargo of a non-combat move.
class NonCombatMoveCargo : public MoveCargo {
public:
    using MoveCargo::MoveCargo;
};

// Cargo of a combat move, marked once it has been unladed into the move's unlade territory.
class CombatMoveCargo : public MoveCargo {
public:
    using MoveCargo::MoveCargo;

    void clear() { clearCount(); }
    void markUnladed() { m_unladed = true; }
    bool isUnladed() const { return m_unladed; }

private:
    bool m_unladed = false;
};
