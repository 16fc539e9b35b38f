/*
 * Restores a combat move from XML: seventeen fields in three groups, the path, then two cargo
 * lists.
 */
#include "UpdateCombatMoveRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateCombatMoveRequest::read(XmlReader& reader)
{
    readFields(reader, m_unitMoveId, m_steps, m_size, m_minSize, m_maxSize, m_closed);
    readFields(reader, m_unladeTerritoryId, m_combatMoveTarget, m_targetTerritoryId, m_targetUnitId,
               m_targetUnitMoveId, m_targetStep);
    readFields(reader, m_unitId, m_unitType, m_nationId, m_movesAllowed, m_ladedOnto);
    // The path lies between the fields and the cargo lists, so it must be read here.
    readPath(reader);
    readOptionalList(reader, "LadedCargoList", m_ladedCargoUnits);
    readOptionalList(reader, "UnladedCargoList", m_unladedCargoUnits);
}

} // namespace client
