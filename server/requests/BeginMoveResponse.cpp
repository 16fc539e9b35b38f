/*
 * Writes the common response part, then the id of the move.
 */
#include "server/requests/BeginMoveResponse.h"

#include "foundation/xml/XmlFields.h"

void BeginMoveResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeFields(writer, m_move);
}
