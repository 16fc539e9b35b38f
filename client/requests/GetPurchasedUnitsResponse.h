#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace client {

// The bought units of a nation that wait to be placed, in document order.
class GetPurchasedUnitsResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{wire::message::GET_PURCHASED_UNITS.response};
    static constexpr std::string_view PURCHASED_LIST = "PurchasedList";

    // Units of one type and how many of them.
    class Unit : public XmlReadable {
    public:
        static constexpr std::string_view NAME = "Unit";

        void read(XmlReader& reader) override;

        const UnitType& getUnitType() const noexcept { return m_unitType; }
        uint32_t getCount() const noexcept { return m_count; }

    private:
        UnitType m_unitType;
        uint32_t m_count = 0;
    };

    // After the base: "NationId" (required), then the optional list. Throws xml_read_error at a
    // missing or misnamed element.
    void read(XmlReader& reader) override;

    const NationId& getNationId() const noexcept { return m_nationId; }
    size_t getUnitCount() const noexcept { return m_units.size(); }
    // The index must be below getUnitCount().
    const Unit& getUnit(size_t index) const { return m_units[index]; }

private:
    NationId m_nationId;
    std::vector<Unit> m_units;
};

} // namespace client
