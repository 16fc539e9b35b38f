#include "server/requests/GameMasterResponse.h"

#include "server/requests/MessageFields.h"

void GameMasterResponse::write(XmlWriter& writer) const
{
    writeFields(writer, m_id, m_reason, m_accepted);
}
