#pragma once

#include "server/model/TerritoryKey.h"

#include <unordered_map>

class CombatUnit;

// Where each stack on the board stands; holds plain pointers only.
class UnitLocations {
public:
    // Enters the stack at the territory, or moves it there when it is already entered.
    void add(CombatUnit* unit, Territory* territory) { m_locations[unit] = territory; }
    // Nothing happens when the stack has no entry.
    void remove(CombatUnit* unit) { m_locations.erase(unit); }
    // Throws bad_id ("UnitId") when the stack has no entry.
    Territory* territoryOf(CombatUnit* unit) const;
    // False when the stack has no entry.
    bool isAt(CombatUnit* unit, TerritoryKey territory) const;

private:
    // Looked up for every stack whenever a territory's stacks are walked: hashed, not ordered.
    std::unordered_map<CombatUnit*, Territory*> m_locations;
};
