/*
 * Reads the whole board into two lists, stacks before territories, with both record types entering
 * their own element before taking fields.
 */
#include "OpenViewRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

namespace {

// Starting capacities, not limits: a 257th stack is still stored, but may make the vector
// reallocate, which invalidates references to earlier stacks.
constexpr size_t UNIT_ROOM = 256;
constexpr size_t TERRITORY_ROOM = 150;

} // namespace

void OpenViewRequest::Unit::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_territoryId, m_unitId, m_unitType, m_nationId, m_count, m_movesLeft, m_combatTarget);
    readOptionalList(reader, "LadedUnitList", m_ladedUnits);
}

void OpenViewRequest::Territory::read(XmlReader& reader)
{
    reader.enter("Territory");
    readFields(reader, m_territoryId, m_territoryType, m_nationId, m_productionValue, m_capital, m_impassable);
}

OpenViewRequest::OpenViewRequest()
{
    m_units.reserve(UNIT_ROOM);
    m_territories.reserve(TERRITORY_ROOM);
}

void OpenViewRequest::read(XmlReader& reader)
{
    readList(reader, "UnitList", m_units);
    readList(reader, "TerritoryList", m_territories);
}

} // namespace client
