/*
 * Reads the five fields of a raid, then the living stacks before the dead ones.
 */
#include "UpdateRaidBattleRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateRaidBattleRequest::read(XmlReader& reader)
{
    readFields(reader, m_territoryId, m_battlePhase, m_hits, m_casualties, m_damage);
    readList(reader, "Alive", m_alive);
    readList(reader, "Dead", m_dead);
}

} // namespace client
