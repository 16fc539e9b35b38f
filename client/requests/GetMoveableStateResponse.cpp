/*
 * Reads the two state flags, then the cargo stacks, each of which enters its own element before
 * reading its fields.
 */
#include "GetMoveableStateResponse.h"

#include "foundation/xml/XmlFields.h"

namespace client {

// <CargoUnit><UnitId/><UnitType/><NationId/><uint32/></CargoUnit>
void GetMoveableStateResponse::CargoUnit::read(XmlReader& reader)
{
    reader.enter(NAME);
    reader.read(m_unitId);
    reader.read(m_unitType);
    reader.read(m_nationId);
    reader.read(m_count);
}

// ... <boolean/> moveable <boolean/> transport [<CargoUnitList>CargoUnit...</CargoUnitList>]
void GetMoveableStateResponse::read(XmlReader& reader)
{
    GameMasterResponse::read(reader);
    // Both flags are "boolean" elements, so swapping these two reads would silently exchange their
    // meanings.
    reader.read(m_moveable);
    reader.read(m_transport);
    readOptionalList(reader, CARGO_UNIT_LIST, m_cargoUnits);
}

} // namespace client
