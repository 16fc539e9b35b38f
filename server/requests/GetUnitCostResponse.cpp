/*
 * Writes the price of one unit after the common head.
 */
#include "server/requests/GetUnitCostResponse.h"

#include "foundation/xml/XmlFields.h"

void GetUnitCostResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeFields(writer, m_cost);
}
