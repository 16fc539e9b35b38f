/*
 * Moves units one at a time between two lists, those still to place and those placed. deployUnit
 * takes from the first and adds to the second, and recallUnit does the reverse, so the total of
 * both stays the same. Placements are stored per producing complex, which countPlaced needs, and
 * placements() merges them into a copy that ignores the complex.
 */
#include "server/model/DeploymentList.h"

#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <algorithm>

namespace {

bool sameNation(const Nation* a, const Nation* b)
{
    return a->nationId() == b->nationId();
}

bool sameTerritory(const Territory* a, const Territory* b)
{
    return a->territoryId() == b->territoryId();
}

} // namespace

void DeploymentList::addDeployable(const UnitType& unitType, uint32_t count, Nation* nation)
{
    // Merging here keeps at most one entry per type and nation, which lets the other methods find
    // an entry again by that pair. A count of 0 still creates an entry.
    auto deployable = findDeployable(unitType, nation);
    if (deployable != m_deployables.end())
        deployable->m_count += count;
    else
        m_deployables.emplace_back(unitType, count, nation);
}

bool DeploymentList::deployUnit(const UnitType& unitType, Territory* territory,
                                Territory* complexTerritory)
{
    // An entry added empty has no unit to give.
    auto deployable = std::find_if(m_deployables.begin(), m_deployables.end(), [&](const Deployable& d) {
        return d.unitType() == unitType && d.count() != 0;
    });
    // Leaving before either list is touched is what makes a false result change nothing.
    if (deployable == m_deployables.end())
        return false;
    Nation* nation = deployable->nation();
    addPlacement(unitType, nation, territory, complexTerritory);
    // Finds the same entry again, as type and nation together are unique in the list.
    removeDeployable(unitType, nation);
    return true;
}

bool DeploymentList::recallUnit(const UnitType& unitType, Territory* territory)
{
    auto placement = std::find_if(m_placements.begin(), m_placements.end(), [&](const Placement& p) {
        return p.unitType == unitType && sameTerritory(p.territory, territory);
    });
    if (placement == m_placements.end())
        return false;
    Nation* nation = placement->nation;
    addDeployable(unitType, 1, nation);
    removePlacement(unitType, nation, territory);
    return true;
}

uint32_t DeploymentList::countPlaced(Territory* complexTerritory) const
{
    uint32_t placed = 0;
    for (const Placement& placement : m_placements) {
        // Matches the producing complex, not where the units stand. If a complex in A placed 2
        // units in A and 1 in B, the result for A is 3 and for B is 0.
        if (sameTerritory(placement.complexTerritory, complexTerritory))
            placed += placement.count;
    }
    return placed;
}

bool DeploymentList::isPlaced(const UnitType& unitType, Territory* territory) const
{
    // No count check is needed, because removePlacement erases a record as it reaches 0.
    return std::any_of(m_placements.begin(), m_placements.end(), [&](const Placement& p) {
        return p.unitType == unitType && sameTerritory(p.territory, territory);
    });
}

std::unique_ptr<DeployableRange> DeploymentList::deployables() const
{
    // Walks the list itself, so deploying or recalling during the walk can invalidate it.
    return std::make_unique<DeployableRange>(m_deployables.begin(), m_deployables.end());
}

std::unique_ptr<DeploymentRange> DeploymentList::placements() const
{
    std::vector<Deployment> entries;
    for (const Placement& placement : m_placements) {
        // Records that differ only in their complex fall together: 2 units in one territory from
        // one complex and 1 from another give a single entry of 3.
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const Deployment& d) {
            return d.unitType() == placement.unitType && sameNation(d.nation(), placement.nation)
                && sameTerritory(d.territory(), placement.territory);
        });
        if (entry != entries.end())
            entry->m_count += placement.count;
        else
            entries.emplace_back(placement.unitType, placement.count, placement.nation,
                                 placement.territory);
    }
    return std::make_unique<DeploymentRange>(std::move(entries));
}

void DeploymentList::addPlacement(const UnitType& unitType, Nation* nation, Territory* territory,
                                  Territory* complexTerritory)
{
    // All four parts must match, including the complex, or countPlaced would credit units to the
    // wrong producer.
    auto placement = std::find_if(m_placements.begin(), m_placements.end(), [&](const Placement& p) {
        return p.unitType == unitType && sameNation(p.nation, nation)
            && sameTerritory(p.territory, territory)
            && sameTerritory(p.complexTerritory, complexTerritory);
    });
    // A repeat raises the count in place, so the list keeps the order of first placement that
    // placements() passes on.
    if (placement != m_placements.end())
        ++placement->count;
    else
        m_placements.push_back({unitType, 1, nation, territory, complexTerritory});
}

void DeploymentList::removePlacement(const UnitType& unitType, Nation* nation, Territory* territory)
{
    // The most recently made record goes first, so a recall undoes the latest placement.
    auto latest = std::find_if(m_placements.rbegin(), m_placements.rend(), [&](const Placement& p) {
        return p.unitType == unitType && sameNation(p.nation, nation)
            && sameTerritory(p.territory, territory);
    });
    if (latest == m_placements.rend())
        return;
    // A reverse iterator's base is one element further on, so it is advanced once before
    // conversion. In a list p0, p1, p2 with latest at p1, latest.base() is p2 and
    // std::next(latest).base() is p1, the record to erase.
    if (--latest->count == 0)
        m_placements.erase(std::next(latest).base());
}

void DeploymentList::removeDeployable(const UnitType& unitType, Nation* nation)
{
    auto deployable = findDeployable(unitType, nation);
    if (deployable == m_deployables.end())
        return;
    // Taking the last unit erases the entry. Testing for 1 or less also covers an entry of 0,
    // whose unsigned count would wrap if decremented.
    if (deployable->m_count <= 1)
        m_deployables.erase(deployable);
    else
        --deployable->m_count;
}

DeployableList::iterator DeploymentList::findDeployable(const UnitType& unitType,
                                                        const Nation* nation)
{
    // Entries of 0 are found too, so addDeployable can top one up instead of appending a second.
    return std::find_if(m_deployables.begin(), m_deployables.end(), [&](const Deployable& d) {
        return d.unitType() == unitType && sameNation(d.nation(), nation);
    });
}
