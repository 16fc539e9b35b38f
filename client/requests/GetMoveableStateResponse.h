#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace client {

// Whether the stack asked about may start a move now, and the carried units that may be moved
// out of it, in document order.
class GetMoveableStateResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{wire::message::GET_MOVEABLE_STATE.response};
    static constexpr std::string_view CARGO_UNIT_LIST = "CargoUnitList";

    // One carried stack: its units, their owner and how many are not yet part of a move.
    class CargoUnit : public XmlReadable {
    public:
        static constexpr std::string_view NAME = "CargoUnit";

        void read(XmlReader& reader) override;

        const UnitId& getUnitId() const noexcept { return m_unitId; }
        const UnitType& getUnitType() const noexcept { return m_unitType; }
        const NationId& getNationId() const noexcept { return m_nationId; }
        uint32_t getCount() const noexcept { return m_count; }

    private:
        UnitId m_unitId;
        UnitType m_unitType;
        NationId m_nationId;
        uint32_t m_count = 0;
    };

    // After the base: the moveable and the transport flag (both required), then the optional
    // list. Throws xml_read_error at a missing or misnamed element.
    void read(XmlReader& reader) override;

    bool isMoveable() const noexcept { return m_moveable; }
    size_t getCargoUnitCount() const noexcept { return m_cargoUnits.size(); }
    // The index must be below getCargoUnitCount().
    const CargoUnit& getCargoUnit(size_t index) const { return m_cargoUnits[index]; }

private:
    bool m_moveable = false;
    bool m_transport = false; // read to reach the list; the client has no use for it
    std::vector<CargoUnit> m_cargoUnits;
};

} // namespace client
