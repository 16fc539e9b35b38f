/*
 * Writes what one stack may do: two flags and, if present, the stacks it carries, each as its own
 * element.
 */
#include "server/requests/GetMoveableStateResponse.h"

#include "foundation/xml/XmlFields.h"

#include <string_view>

namespace {

constexpr std::string_view CARGO_UNIT_LIST = "CargoUnitList";
constexpr std::string_view CARGO_UNIT = "CargoUnit";

} // namespace

GetMoveableStateResponse::CargoUnit::CargoUnit(const UnitId& unit, const UnitType& type, const NationId& owner,
                                               uint32_t count)
    : m_unit(unit)
    , m_type(type)
    , m_owner(owner)
    , m_count(count)
{
}

void GetMoveableStateResponse::CargoUnit::write(XmlWriter& writer) const
{
    writer.beginElement(CARGO_UNIT);
    writeFields(writer, m_unit, m_type, m_owner, m_count);
    writer.endElement();
}

void GetMoveableStateResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    // Both are bool, so swapping them would still compile; moveable has to stay first.
    writeFields(writer, m_moveable, m_transport);
    // Tests the cargo, not the transport flag: an empty transport gets no list.
    if (!m_cargo.empty())
        writeList(writer, CARGO_UNIT_LIST, m_cargo);
}
