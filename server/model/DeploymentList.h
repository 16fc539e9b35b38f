#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/UnitType.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Nation;
class Territory;

// Units of one type and nation still to be placed.
class Deployable {
public:
    Deployable(const UnitType& unitType, uint32_t count, Nation* nation)
        : m_unitType(unitType), m_count(count), m_nation(nation) {}

    const UnitType& unitType() const { return m_unitType; }
    uint32_t count() const { return m_count; }
    Nation* nation() const { return m_nation; }

private:
    friend class DeploymentList;

    UnitType m_unitType;
    uint32_t m_count;
    Nation* m_nation;
};

// One entry of a snapshot of the placements: the units of one type and nation placed in one
// territory, from whichever complexes produced them.
class Deployment {
public:
    Deployment(const UnitType& unitType, uint32_t count, Nation* nation, Territory* territory)
        : m_unitType(unitType), m_count(count), m_nation(nation), m_territory(territory),
          m_combatTarget(CombatTarget::NONE) {}

    const UnitType& unitType() const { return m_unitType; }
    uint32_t count() const { return m_count; }
    Nation* nation() const { return m_nation; }
    Territory* territory() const { return m_territory; }
    const CombatTarget& combatTarget() const { return m_combatTarget; }

private:
    friend class DeploymentList;

    UnitType m_unitType;
    uint32_t m_count;
    Nation* m_nation;
    Territory* m_territory;
    CombatTarget m_combatTarget;
};

using DeployableList = std::list<Deployable>;

// Walks the live deployables; the list must not change meanwhile.
class DeployableRange : public ValueRange<DeployableList::const_iterator, YieldAddress> {
public:
    using ValueRange::ValueRange;
};

// A copy of the placements, valid whatever happens to the list afterwards.
class DeploymentRange {
public:
    explicit DeploymentRange(std::vector<Deployment> entries) : m_entries(std::move(entries)) {}

    bool hasNext() const { return m_cursor != m_entries.size(); }
    // The entry at the cursor; advances. Only defined while hasNext is true.
    const Deployment* next() { return &m_entries[m_cursor++]; }

private:
    std::vector<Deployment> m_entries;
    size_t m_cursor = 0;
};

// The order book of the placement phase: the bought units still to place and the placements
// made, each remembering the territory whose complex produced it. It enforces no placement
// rule; nations and territories are compared by their identifiers.
class DeploymentList {
public:
    // Adds count units to the first deployable of this type and nation, or appends a new one.
    void addDeployable(const UnitType& unitType, uint32_t count, Nation* nation);
    // Moves one unit of the first non-empty deployable of this type into a placement in territory made
    // by the complex of complexTerritory; false, changing nothing, when none is left.
    bool deployUnit(const UnitType& unitType, Territory* territory, Territory* complexTerritory);
    // Moves one placed unit of this type in territory back to the deployables (from the most
    // recent matching placement); false, changing nothing, when none is placed there.
    bool recallUnit(const UnitType& unitType, Territory* territory);
    // Units placed so far from the complex of this territory.
    uint32_t countPlaced(Territory* complexTerritory) const;
    // True when some unit of this type is placed in this territory.
    bool isPlaced(const UnitType& unitType, Territory* territory) const;

    // New walkers; the caller owns them.
    std::unique_ptr<DeployableRange> deployables() const;
    // One entry per type, nation and receiving territory, in the order of their first placement.
    std::unique_ptr<DeploymentRange> placements() const;

private:
    struct Placement {
        UnitType unitType;
        uint32_t count;
        Nation* nation;
        Territory* territory;
        Territory* complexTerritory;
    };
    using Placements = std::list<Placement>;

    void addPlacement(const UnitType& unitType, Nation* nation, Territory* territory,
                      Territory* complexTerritory);
    void removePlacement(const UnitType& unitType, Nation* nation, Territory* territory);
    void removeDeployable(const UnitType& unitType, Nation* nation);
    DeployableList::iterator findDeployable(const UnitType& unitType, const Nation* nation);

    DeployableList m_deployables;
    Placements m_placements;
};
