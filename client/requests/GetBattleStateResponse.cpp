/*
 * Reads the battle phase and retreat flag behind the shared head.
 */
#include "GetBattleStateResponse.h"

namespace client {

void GetBattleStateResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    reader.read(m_phase);
    reader.read(m_retreatPending);
}

} // namespace client
