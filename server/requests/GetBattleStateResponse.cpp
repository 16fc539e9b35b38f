/*
 * Writes the battle phase and then the flag after the common head.
 */
#include "server/requests/GetBattleStateResponse.h"

#include "foundation/xml/XmlFields.h"

void GetBattleStateResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeFields(writer, m_phase, m_flag);
}
