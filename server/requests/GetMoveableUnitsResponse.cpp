/*
 * Writes two lists of stacks that share one layout. Unit and CargoUnit differ only in the element
 * name they hand to Stack, whose write serves both.
 */
#include "server/requests/GetMoveableUnitsResponse.h"

#include "foundation/xml/XmlFields.h"

namespace {

constexpr std::string_view UNIT_LIST = "UnitList";
constexpr std::string_view UNIT = "Unit";
constexpr std::string_view CARGO_UNIT_LIST = "CargoUnitList";
constexpr std::string_view CARGO_UNIT = "CargoUnit";

} // namespace

// The element name is kept as a view, not a copy, so it must outlive the stack. The constants
// above do; a name built at run time might not.
GetMoveableUnitsResponse::Stack::Stack(std::string_view element, const UnitId& unit, const UnitType& type,
                                       uint32_t freeCount, uint32_t movesLeft, const TerritoryId& territory)
    : m_element(element)
    , m_unit(unit)
    , m_type(type)
    , m_freeCount(freeCount)
    , m_movesLeft(movesLeft)
    , m_territory(territory)
{
}

void GetMoveableUnitsResponse::Stack::write(XmlWriter& writer) const
{
    writer.beginElement(m_element);
    // The free count and the moves left are both uint32_t, so a swap would go unnoticed by the
    // compiler.
    writeFields(writer, m_unit, m_type, m_freeCount, m_movesLeft, m_territory);
    writer.endElement();
}

GetMoveableUnitsResponse::Unit::Unit(const UnitId& unit, const UnitType& type, uint32_t freeCount,
                                     uint32_t movesLeft, const TerritoryId& territory)
    : Stack(UNIT, unit, type, freeCount, movesLeft, territory)
{
}

GetMoveableUnitsResponse::CargoUnit::CargoUnit(const UnitId& unit, const UnitType& type, uint32_t freeCount,
                                               uint32_t movesLeft, const TerritoryId& territory)
    : Stack(CARGO_UNIT, unit, type, freeCount, movesLeft, territory)
{
}

void GetMoveableUnitsResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    // The lists are tested separately, so either may appear without the other.
    if (!m_units.empty())
        writeList(writer, UNIT_LIST, m_units);
    if (!m_cargo.empty())
        writeList(writer, CARGO_UNIT_LIST, m_cargo);
}
