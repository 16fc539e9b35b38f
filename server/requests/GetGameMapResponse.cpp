/*
 * Builds the board as a tree and writes it as nested XML. The caller adds a territory, uses the
 * returned reference to add neighbours and stacks, and uses a stack's reference to add cargo.
 * Nothing is written until write runs, which descends from the response through territories and
 * stacks to cargo, each level opening and closing its own element.
 */
#include "server/requests/GetGameMapResponse.h"

#include "foundation/xml/XmlFields.h"

#include <string_view>

namespace {

constexpr std::string_view TERRITORY_LIST = "TerritoryList";
constexpr std::string_view TERRITORY = "Territory";
constexpr std::string_view NEIGHBOR_LIST = "NeighborList";
constexpr std::string_view UNIT_LIST = "UnitList";
constexpr std::string_view UNIT = "Unit";
constexpr std::string_view CARGO_LIST = "CargoList";
constexpr std::string_view CARGO = "Cargo";

} // namespace

GetGameMapResponse::Cargo::Cargo(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    : m_unit(unit)
    , m_type(type)
    , m_nation(nation)
    , m_count(count)
{
}

void GetGameMapResponse::Cargo::write(XmlWriter& writer) const
{
    writer.beginElement(CARGO);
    writeFields(writer, m_unit, m_type, m_nation, m_count);
    writer.endElement();
}

GetGameMapResponse::Unit::Unit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    : m_unit(unit)
    , m_type(type)
    , m_nation(nation)
    , m_count(count)
{
}

// Returns nothing, unlike addUnit: cargo is the lowest level and takes no items of its own.
void GetGameMapResponse::Unit::addCargo(const UnitId& unit, const UnitType& type, const NationId& nation,
                                        uint32_t count)
{
    m_cargo.emplace_back(unit, type, nation, count);
}

void GetGameMapResponse::Unit::write(XmlWriter& writer) const
{
    writer.beginElement(UNIT);
    writeFields(writer, m_unit, m_type, m_nation, m_count);
    // The test comes before the list element is opened, so a stack without cargo closes right
    // after its count.
    if (!m_cargo.empty())
        writeList(writer, CARGO_LIST, m_cargo);
    writer.endElement();
}

GetGameMapResponse::Territory::Territory(const TerritoryId& territory, const TerritoryType& type,
                                         const NationId& owner, uint32_t value)
    : m_territory(territory)
    , m_type(type)
    , m_owner(owner)
    , m_value(value)
{
}

// The reference points into m_units, so finish a stack's cargo before adding the next stack, which
// may move the vector's storage.
GetGameMapResponse::Unit& GetGameMapResponse::Territory::addUnit(const UnitId& unit, const UnitType& type,
                                                                 const NationId& nation, uint32_t count)
{
    return m_units.emplace_back(unit, type, nation, count);
}

void GetGameMapResponse::Territory::write(XmlWriter& writer) const
{
    writer.beginElement(TERRITORY);
    writeFields(writer, m_territory, m_type, m_owner, m_value);
    // No emptiness test here, unlike the units below: a territory without neighbours still gets
    // its list element.
    writeList(writer, NEIGHBOR_LIST, m_neighbors);
    if (!m_units.empty())
        writeList(writer, UNIT_LIST, m_units);
    writer.endElement();
}

// Equal ids are not merged: adding a territory twice lists it twice.
GetGameMapResponse::Territory& GetGameMapResponse::addTerritory(const TerritoryId& territory,
                                                                const TerritoryType& type, const NationId& owner,
                                                                uint32_t value)
{
    return m_territories.emplace_back(territory, type, owner, value);
}

void GetGameMapResponse::write(XmlWriter& writer) const
{
    GameMasterResponse::write(writer);
    writeList(writer, TERRITORY_LIST, m_territories);
}
