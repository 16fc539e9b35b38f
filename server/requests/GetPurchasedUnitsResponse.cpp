/*
 * Writes a nation and its units waiting to be placed.
 */
#include "server/requests/GetPurchasedUnitsResponse.h"

#include "foundation/xml/XmlFields.h"

#include <string_view>

namespace {

constexpr std::string_view PURCHASED_LIST = "PurchasedList";
constexpr std::string_view UNIT = "Unit";

} // namespace

GetPurchasedUnitsResponse::Unit::Unit(const UnitType& type, uint32_t count)
    : m_type(type)
    , m_count(count)
{
}

void GetPurchasedUnitsResponse::Unit::write(XmlWriter& writer) const
{
    writer.beginElement(UNIT);
    // No nation here: it stands once, above the list.
    writeFields(writer, m_type, m_count);
    writer.endElement();
}

void GetPurchasedUnitsResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    // Written before the list is tested, so the nation is named even when nothing waits.
    writeFields(writer, m_nation);
    if (!m_units.empty())
        writeList(writer, PURCHASED_LIST, m_units);
}
