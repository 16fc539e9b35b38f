#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace robot {

// The whole board: every territory that has a border, with its owner, production value,
// neighbours and stacks, and each stack with the stacks it carries; all in document order.
class GetGameMapResponse final : public client::GameMasterResponse {
public:
    static constinit inline const client::GameMasterResponseId ID{wire::message::GET_GAME_MAP.response};
    static constexpr std::string_view TERRITORY_LIST = "TerritoryList";

    // A carried stack.
    class Cargo : public XmlReadable {
    public:
        static constexpr std::string_view NAME = "Cargo";

        // <Cargo><UnitId/><UnitType/><NationId/><uint32/> size</Cargo>. Throws xml_read_error.
        void read(XmlReader& reader) override;

        const UnitId& getUnitId() const noexcept { return m_unitId; }
        const UnitType& getUnitType() const noexcept { return m_unitType; }
        const NationId& getNationId() const noexcept { return m_nationId; }
        uint32_t getSize() const noexcept { return m_size; }

    private:
        UnitId m_unitId;
        UnitType m_unitType;
        NationId m_nationId;
        uint32_t m_size = 0;
    };

    // A stack standing in a territory.
    class Unit : public XmlReadable {
    public:
        static constexpr std::string_view NAME = "Unit";
        static constexpr std::string_view CARGO_LIST = "CargoList";

        // As Cargo, then the optional cargo list. Throws xml_read_error.
        void read(XmlReader& reader) override;

        const UnitId& getUnitId() const noexcept { return m_unitId; }
        const UnitType& getUnitType() const noexcept { return m_unitType; }
        const NationId& getNationId() const noexcept { return m_nationId; }
        uint32_t getSize() const noexcept { return m_size; }
        size_t getCargoCount() const noexcept { return m_cargo.size(); }
        // The index must be below getCargoCount().
        const Cargo& getCargo(size_t index) const { return m_cargo[index]; }

    private:
        UnitId m_unitId;
        UnitType m_unitType;
        NationId m_nationId;
        uint32_t m_size = 0;
        std::vector<Cargo> m_cargo;
    };

    class Territory : public XmlReadable {
    public:
        static constexpr std::string_view NAME = "Territory";
        static constexpr std::string_view NEIGHBOR_LIST = "NeighborList";
        static constexpr std::string_view UNIT_LIST = "UnitList";

        // Its four values, the required neighbour list, the optional stack list. Throws
        // xml_read_error.
        void read(XmlReader& reader) override;

        const TerritoryId& getTerritoryId() const noexcept { return m_territoryId; }
        const TerritoryType& getTerritoryType() const noexcept { return m_territoryType; }
        // The owner.
        const NationId& getNationId() const noexcept { return m_owner; }
        // The production value: the income it yields its owner.
        uint32_t getValue() const noexcept { return m_value; }
        size_t getNeighborCount() const noexcept { return m_neighbors.size(); }
        // The index must be below getNeighborCount().
        const TerritoryId& getNeighbor(size_t index) const { return m_neighbors[index]; }
        size_t getUnitCount() const noexcept { return m_units.size(); }
        // The index must be below getUnitCount().
        const Unit& getUnit(size_t index) const { return m_units[index]; }

    private:
        TerritoryId m_territoryId;
        TerritoryType m_territoryType;
        NationId m_owner;
        uint32_t m_value = 0;
        std::vector<TerritoryId> m_neighbors;
        std::vector<Unit> m_units;
    };

    // After the base: the required territory list. Throws xml_read_error.
    void read(XmlReader& reader) override;

    size_t getTerritoryCount() const noexcept { return m_territories.size(); }
    // The index must be below getTerritoryCount().
    const Territory& getTerritory(size_t index) const { return m_territories[index]; }

private:
    std::vector<Territory> m_territories;
};

} // namespace robot
