#include "server/requests/GetUnitCostResponse.h"

#include "server/requests/MessageFields.h"

void GetUnitCostResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeFields(writer, m_cost);
}
