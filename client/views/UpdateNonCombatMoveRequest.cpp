/*
 * Restores a non-combat move from XML: nineteen fields in five groups, then the path and the
 * cargo.
 */
#include "UpdateNonCombatMoveRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateNonCombatMoveRequest::read(XmlReader& reader)
{
    readFields(reader, m_unitMoveId, m_unitId, m_movesAllowed, m_unitType, m_nationId);
    readFields(reader, m_size, m_minSize, m_maxSize);
    readFields(reader, m_nonCombatMoveTarget, m_lastTerritoryId, m_targetUnitId, m_targetUnitMoveId, m_targetStep);
    // Both values come whatever their flags say.
    readFields(reader, m_hasUnladeTerritory, m_unladeTerritoryId, m_laded, m_ladedOnto);
    readFields(reader, m_steps, m_closed);
    // The path lies between the last flag and the cargo list, so moving this call would break the
    // order.
    readPath(reader);
    readOptionalList(reader, "CargoList", m_cargoUnits);
}

} // namespace client
