/*
 * Reads the four fields of the attacking side, then its three lists of stacks, each required even
 * when empty.
 */
#include "UpdateSeaBattleAttackerRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateSeaBattleAttackerRequest::read(XmlReader& reader)
{
    readFields(reader, m_territoryId, m_hits, m_navalHits, m_casualties);
    readList(reader, "AliveList", m_alive);
    readList(reader, "DeadList", m_dead);
    readList(reader, "WithdrawnList", m_withdrawn);
}

} // namespace client
