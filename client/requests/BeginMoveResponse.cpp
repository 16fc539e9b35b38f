/*
 * Reads the shared response head, then the begun move's identifier.
 */
#include "BeginMoveResponse.h"

namespace client {

void BeginMoveResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    reader.read(m_unitMoveId);
}

} // namespace client
