/*
 * Reads the buyer's nation and treasury, then the price list, whose "Unit" entries pair one type
 * with its cost.
 */
#include "StartPurchasingRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void StartPurchasingRequest::Unit::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_unitType, m_cost);
}

void StartPurchasingRequest::read(XmlReader& reader)
{
    readFields(reader, m_nationId, m_treasury);
    readList(reader, "Purchasable", m_units);
}

} // namespace client
