#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace robot {

// The stacks that can still move in this phase: those on the board and those carried by another
// stack, each in document order. The server leaves an empty list out.
class GetMoveableUnitsResponse final : public client::GameMasterResponse {
public:
    static constinit inline const client::GameMasterResponseId ID{wire::message::GET_MOVEABLE_UNITS.response};
    static constexpr std::string_view UNIT_LIST = "UnitList";
    static constexpr std::string_view CARGO_UNIT_LIST = "CargoUnitList";

    // One movable stack: how many of its units are free to move, how far, and where it stands
    // (a carried stack: where its carrier stands).
    class Stack : public XmlReadable {
    public:
        const UnitId& getUnitId() const noexcept { return m_unitId; }
        const UnitType& getUnitType() const noexcept { return m_unitType; }
        uint32_t getSize() const noexcept { return m_size; }
        uint32_t getRange() const noexcept { return m_range; }
        const TerritoryId& getTerritoryId() const noexcept { return m_territoryId; }

    protected:
        // Enters the record's element and reads its five children. Throws xml_read_error.
        void readRecord(XmlReader& reader, std::string_view name);

    private:
        UnitId m_unitId;
        UnitType m_unitType;
        uint32_t m_size = 0;
        uint32_t m_range = 0;
        TerritoryId m_territoryId;
    };

    class Unit : public Stack {
    public:
        static constexpr std::string_view NAME = "Unit";
        void read(XmlReader& reader) override { readRecord(reader, NAME); }
    };

    class CargoUnit : public Stack {
    public:
        static constexpr std::string_view NAME = "CargoUnit";
        void read(XmlReader& reader) override { readRecord(reader, NAME); }
    };

    // After the base: the optional board list, then the optional cargo list. Throws
    // xml_read_error at a misnamed record or child.
    void read(XmlReader& reader) override;

    size_t getUnitCount() const noexcept { return m_units.size(); }
    // The index must be below getUnitCount().
    const Unit& getUnit(size_t index) const { return m_units[index]; }
    size_t getCargoUnitCount() const noexcept { return m_cargoUnits.size(); }
    // The index must be below getCargoUnitCount().
    const CargoUnit& getCargoUnit(size_t index) const { return m_cargoUnits[index]; }

private:
    std::vector<Unit> m_units;
    std::vector<CargoUnit> m_cargoUnits;
};

} // namespace robot
