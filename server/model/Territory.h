#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"

#include <cstdint>

class Nation;

// One territory or sea zone of the board. Type, value, original owner and the capital and
// impassable flags are fixed for the whole game.
class Territory {
public:
    // The owner is also the original owner; neither conquered nor attacked.
    Territory(const TerritoryId& id, const TerritoryType& type, uint32_t value, Nation* owner,
              bool capital, bool impassable);

    const TerritoryId& territoryId() const { return m_id; }
    const TerritoryType& territoryType() const { return m_type; }
    uint32_t value() const { return m_value; }
    Nation* originalOwner() const { return m_originalOwner; }
    Nation* owner() const { return m_owner; }
    bool isCapital() const { return m_capital; }
    bool isImpassable() const { return m_impassable; }
    bool isConquered() const { return m_conquered; }
    bool isAttacked() const { return m_attacked; }

    void setOwner(Nation* owner) { m_owner = owner; }
    void setConquered(bool conquered) { m_conquered = conquered; }
    void setAttacked(bool attacked) { m_attacked = attacked; }

private:
    TerritoryId m_id;
    TerritoryType m_type;
    uint32_t m_value;
    Nation* m_originalOwner;
    Nation* m_owner;
    bool m_capital;
    bool m_impassable;
    bool m_conquered = false;
    bool m_attacked = false;
};
