/*
 * Reads a territory's id together with its type and nation.
 */
#include "UpdateTerritoryRequest.h"

#include "client/ViewFields.h"

void UpdateTerritoryRequest::read(XmlReader& reader)
{
    readFields(reader, m_territoryId, m_territoryType, m_nationId);
}
