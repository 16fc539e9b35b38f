/*
 * Fills a new stack from XML, its own seven fields first and its optional cargo last.
 */
#include "AddUnitRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void AddUnitRequest::read(XmlReader& reader)
{
    readFields(reader, m_territoryId, m_unitId, m_unitType, m_nationId, m_count, m_movesLeft, m_combatTarget);
    readOptionalList(reader, "CargoUnitList", m_cargoUnits);
}

} // namespace client
