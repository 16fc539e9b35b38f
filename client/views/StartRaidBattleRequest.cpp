/*
 * Fills the opening message of a raid: three ids first, then the attacking stacks.
 */
#include "StartRaidBattleRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void StartRaidBattleRequest::read(XmlReader& reader)
{
    readFields(reader, m_territoryId, m_owner, m_battlePhase);
    readList(reader, "Attackers", m_attackers);
}

} // namespace client
