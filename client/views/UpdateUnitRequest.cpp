/*
 * Reads the five fields of a stack, then its carried units, if the list is there.
 */
#include "UpdateUnitRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateUnitRequest::read(XmlReader& reader)
{
    readFields(reader, m_unitId, m_nationId, m_count, m_movesLeft, m_highlighted);
    readOptionalList(reader, "LadedUnitList", m_ladedUnits);
}

} // namespace client
