/*
 * Reads the aircraft losses, the battle sites and, if present, a rocket attack.
 */
#include "StartCombatRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void StartCombatRequest::read(XmlReader& reader)
{
    readFields(reader, m_fighterKills, m_bomberKills);
    readList(reader, "BattleSites", m_battleSites);
    if (reader.tryEnter("RocketAttack")) {
        readFields(reader, m_rocketNationId, m_rocketDamage);
        // A separate flag keeps an attack with 0 damage distinct from no attack.
        m_rocketAttack = true;
    }
}

} // namespace client
