/*
 * Reads the list of placements, each of them parsed by Unit::read.
 */
#include "UpdateDeployedUnitsRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateDeployedUnitsRequest::Unit::read(XmlReader& reader)
{
    // The five fields lie inside this element, so it is entered first.
    reader.enter("Unit");
    readFields(reader, m_unitType, m_nationId, m_count, m_combatTarget, m_territoryId);
}

void UpdateDeployedUnitsRequest::read(XmlReader& reader)
{
    readList(reader, "Deployed", m_units);
}

} // namespace client
