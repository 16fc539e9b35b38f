/*
 * Fills a non-combat move from XML, where the order of the arguments is the order of the elements,
 * so the path must precede the cargo.
 */
#include "AddNonCombatMoveRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void AddNonCombatMoveRequest::read(XmlReader& reader)
{
    readFields(reader, m_unitMoveId, m_unitId, m_unitType, m_nationId, m_movesAllowed);
    readFields(reader, m_size, m_minSize, m_maxSize, m_nonCombatMoveTarget, m_targetUnitMoveId, m_targetStep,
               m_closed, m_transport);
    readPath(reader);
    readOptionalList(reader, "CargoList", m_cargoUnits);
}

} // namespace client
