/*
 * Reads the territory, then its type, then its owner.
 */
#include "UpdateTerritoryRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateTerritoryRequest::read(XmlReader& reader)
{
    readFields(reader, m_territoryId, m_territoryType, m_nationId);
}

} // namespace client
