/*
 * Reads the list of battle sites, which must be present.
 */
#include "UpdateCombatRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateCombatRequest::read(XmlReader& reader)
{
    readList(reader, "BattleSites", m_battleSites);
}

} // namespace client
