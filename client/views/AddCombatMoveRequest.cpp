/*
 * Reads a combat move in document order: the plain fields first, then the path, and last the cargo
 * list, which may be absent.
 */
#include "AddCombatMoveRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void AddCombatMoveRequest::read(XmlReader& reader)
{
    readFields(reader, m_unitMoveId, m_size, m_minSize, m_maxSize, m_combatMoveTarget, m_targetUnitMoveId,
               m_targetStep, m_unitId, m_unitType, m_nationId, m_movesAllowed, m_closed);
    readPath(reader);
    readOptionalList(reader, "CargoList", m_cargoUnits);
}

} // namespace client
