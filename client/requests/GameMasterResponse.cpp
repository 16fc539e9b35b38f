/*
 * Reads the head shared by the response kinds, reason before acceptance.
 */
#include "GameMasterResponse.h"

namespace client {

void GameMasterResponse::read(XmlReader& reader)
{
    reader.read(m_reason);
    reader.read(m_accepted);
}

} // namespace client
