/*
 * Reads the nation, then its purchased units, each entry consuming one element of the list.
 */
#include "GetPurchasedUnitsResponse.h"

#include "foundation/xml/XmlFields.h"

namespace client {

// <Unit><UnitType/><uint32/></Unit>
void GetPurchasedUnitsResponse::Unit::read(XmlReader& reader)
{
    // Enters the entry first, because the type and count are its children.
    reader.enter(NAME);
    reader.read(m_unitType);
    reader.read(m_count);
}

// ... <NationId/> [<PurchasedList>Unit...</PurchasedList>]
void GetPurchasedUnitsResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    reader.read(m_nationId);
    readOptionalList(reader, PURCHASED_LIST, m_units);
}

} // namespace client
