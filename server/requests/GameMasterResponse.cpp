/*
 * Writes the common head of an answer, ahead of any body.
 */
#include "server/requests/GameMasterResponse.h"

#include "foundation/xml/XmlFields.h"

void GameMasterResponse::write(XmlWriter& writer) const
{
    writeFields(writer, m_id, m_reason, m_accepted);
}
