/*
 * Reads the two lists of movable stacks, whose records differ in their element name but share one
 * layout, read by readRecord().
 */
#include "GetMoveableUnitsResponse.h"

#include "foundation/xml/XmlFields.h"

namespace robot {

// <Unit|CargoUnit><UnitId/><UnitType/><uint32/> size <uint32/> range <TerritoryId/></...>
void GetMoveableUnitsResponse::Stack::readRecord(XmlReader& reader, std::string_view name)
{
    reader.enter(name);
    reader.read(m_unitId);
    reader.read(m_unitType);
    // Size and range are both uint32 elements, so exchanging these two reads would swap the values
    // without an error.
    reader.read(m_size);
    reader.read(m_range);
    reader.read(m_territoryId);
}

// ... <boolean/> [<UnitList>Unit...</UnitList>] [<CargoUnitList>CargoUnit...</CargoUnitList>]
void GetMoveableUnitsResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    readOptionalList(reader, UNIT_LIST, m_units);
    readOptionalList(reader, CARGO_UNIT_LIST, m_cargoUnits);
}

} // namespace robot
