/*
 * Reads the board from its XML answer by descending through nested records: the response reads its
 * territories, a territory its neighbours and stacks, and a stack its cargo. The reads follow the
 * order of the elements in the document, so they can't be rearranged.
 */
#include "GetGameMapResponse.h"

#include "foundation/xml/XmlFields.h"

namespace robot {

void GetGameMapResponse::Cargo::read(XmlReader& reader)
{
    reader.enter(NAME);
    reader.read(m_unitId);
    reader.read(m_unitType);
    reader.read(m_nationId);
    reader.read(m_size);
}

// <Unit><UnitId/><UnitType/><NationId/><uint32/> size [<CargoList>Cargo...</CargoList>]</Unit>
void GetGameMapResponse::Unit::read(XmlReader& reader)
{
    reader.enter(NAME);
    reader.read(m_unitId);
    reader.read(m_unitType);
    reader.read(m_nationId);
    reader.read(m_size);
    // Cargo records hold no list of their own, so the nesting ends one level below the stack.
    readOptionalList(reader, CARGO_LIST, m_cargo);
}

// <Territory><TerritoryId/><TerritoryType/><NationId/> owner <uint32/> value
//   <NeighborList>TerritoryId...</NeighborList> [<UnitList>Unit...</UnitList>]</Territory>
void GetGameMapResponse::Territory::read(XmlReader& reader)
{
    reader.enter(NAME);
    reader.read(m_territoryId);
    reader.read(m_territoryType);
    reader.read(m_owner);
    reader.read(m_value);
    readList(reader, NEIGHBOR_LIST, m_neighbors);
    readOptionalList(reader, UNIT_LIST, m_units);
}

// ... <boolean/> <TerritoryList>Territory...</TerritoryList>
void GetGameMapResponse::read(XmlReader& reader)
{
    // The base must read first, because its boolean stands before the list.
    GameMasterResponse::read(reader);
    readList(reader, TERRITORY_LIST, m_territories);
}

} // namespace robot
