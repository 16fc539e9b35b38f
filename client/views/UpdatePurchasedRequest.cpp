/*
 * Reads the buyer and the total cost, then the list of ordered units.
 */
#include "UpdatePurchasedRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdatePurchasedRequest::Unit::read(XmlReader& reader)
{
    // The type and count lie inside this element.
    reader.enter("Unit");
    readFields(reader, m_unitType, m_count);
}

void UpdatePurchasedRequest::read(XmlReader& reader)
{
    readFields(reader, m_nationId, m_totalCost);
    readList(reader, "Purchased", m_units);
}

} // namespace client
