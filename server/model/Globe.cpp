/*
 * Builds the board's territories and hands them out by identifier or in the order added. The
 * vector owns the records and the index points at the same heap objects, so its pointers stay
 * valid when the vector grows.
 */
#include "server/model/Globe.h"

#include "foundation/ids/bad_id.h"

namespace {

using TerritoryVector = std::vector<std::unique_ptr<Territory>>;

// Walks the globe's own list.
class GlobeTerritories : public CursorIterator<Terrain, TerritoryVector::const_iterator, YieldPointer> {
    using CursorIterator::CursorIterator;
};

} // namespace

void Globe::addTerritory(const TerritoryId& id, const TerritoryType& type, uint32_t value,
                         Nation* originalOwner, Nation* owner, bool capital, bool impassable,
                         bool conquered, bool attacked)
{
    auto territory = std::make_unique<Territory>(id, type, value, originalOwner, capital, impassable);
    territory->setOwner(owner);
    territory->setConquered(conquered);
    territory->setAttacked(attacked);
    // try_emplace keeps an existing entry: of two territories with identifier 7, both are listed
    // but look-ups return the first.
    m_index.try_emplace(id.value(), territory.get());
    m_territories.push_back(std::move(territory));
}

Territory* Globe::territory(const TerritoryId& id) const
{
    const auto entry = m_index.find(id.value());
    if (entry == m_index.end())
        throw bad_id(TerritoryId::NAME);
    return entry->second;
}

Terrain* Globe::territories() const
{
    return new GlobeTerritories(m_territories.begin(), m_territories.end());
}
