#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/GameMasterResponse.h"

#include <cstdint>
#include <vector>

// The whole board as the game session lists it: territories with their neighbours and stacks,
// each stack with its cargo, all in the order added. A reference handed out by an add stays
// valid until the next item is added to the same list.
class GetGameMapResponse : public GameMasterResponse {
public:
    // A carried stack: "Cargo" holding "UnitId", "UnitType", "NationId" and the count.
    class Cargo : public XmlWritable {
    public:
        Cargo(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count);
        void write(XmlWriter& writer) const override;

    private:
        UnitId m_unit;
        UnitType m_type;
        NationId m_nation;
        uint32_t m_count;
    };

    // A stack: "Unit" with the same four values, then "CargoList" only when it carries any.
    class Unit : public XmlWritable {
    public:
        Unit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count);
        void addCargo(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count);
        void write(XmlWriter& writer) const override;

    private:
        UnitId m_unit;
        UnitType m_type;
        NationId m_nation;
        uint32_t m_count;
        std::vector<Cargo> m_cargo;
    };

    // "Territory" with "TerritoryId", "TerritoryType", the owner's "NationId" and the value, then
    // "NeighborList" always and "UnitList" only when a stack stands there.
    class Territory : public XmlWritable {
    public:
        Territory(const TerritoryId& territory, const TerritoryType& type, const NationId& owner, uint32_t value);
        void addNeighbor(const TerritoryId& neighbor) { m_neighbors.push_back(neighbor); }
        Unit& addUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count);
        void write(XmlWriter& writer) const override;

    private:
        TerritoryId m_territory;
        TerritoryType m_type;
        NationId m_owner;
        uint32_t m_value;
        std::vector<TerritoryId> m_neighbors;
        std::vector<Unit> m_units;
    };

    GetGameMapResponse() : GameMasterResponse(GameMasterResponseId::GET_GAME_MAP) {}

    Territory& addTerritory(const TerritoryId& territory, const TerritoryType& type, const NationId& owner,
                            uint32_t value);

    // The head, then "TerritoryList", also when empty.
    void write(XmlWriter& writer) const override;

private:
    std::vector<Territory> m_territories;
};
