#include "server/requests/GetBattleStateResponse.h"

#include "server/requests/MessageFields.h"

void GetBattleStateResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeFields(writer, m_phase, m_flag);
}
