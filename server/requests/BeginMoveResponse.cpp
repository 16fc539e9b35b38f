#include "server/requests/BeginMoveResponse.h"

#include "server/requests/MessageFields.h"

void BeginMoveResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeFields(writer, m_move);
}
