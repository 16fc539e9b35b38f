#pragma once

#include "server/model/ModelIterators.h"
#include "server/model/Territory.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Nation;

// Every territory and sea zone of the board, in the order added; owns the records.
class Globe {
public:
    // Appends a territory made from the fixed values and the original owner, then sets its
    // current owner and its two flags.
    void addTerritory(const TerritoryId& id, const TerritoryType& type, uint32_t value,
                      Nation* originalOwner, Nation* owner, bool capital, bool impassable,
                      bool conquered, bool attacked);
    // The first territory with that identifier value; throws bad_id ("TerritoryId").
    Territory* territory(const TerritoryId& id) const;
    // A new iteration over all territories in order; the caller deletes it.
    Terrain* territories() const;

private:
    std::vector<std::unique_ptr<Territory>> m_territories;
    // The first territory of each identifier value, so a look-up does not walk the list.
    std::unordered_map<uint32_t, Territory*> m_index;
};
