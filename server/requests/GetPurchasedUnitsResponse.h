#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/GameMasterResponse.h"

#include <cstdint>
#include <vector>

// The bought units of a nation that wait to be placed, one item per entry as added.
class GetPurchasedUnitsResponse : public GameMasterResponse {
public:
    // "Unit" holding "UnitType" and the count.
    class Unit : public XmlWritable {
    public:
        Unit(const UnitType& type, uint32_t count);
        void write(XmlWriter& writer) const override;

    private:
        UnitType m_type;
        uint32_t m_count;
    };

    GetPurchasedUnitsResponse() : GameMasterResponse(GameMasterResponseId::GET_PURCHASED_UNITS) {}

    void setNation(const NationId& nation) { m_nation = nation; }
    void addUnit(const UnitType& type, uint32_t count) { m_units.emplace_back(type, count); }

    // The head, "NationId", then "PurchasedList" only when it holds an item.
    void write(XmlWriter& writer) const override;

private:
    NationId m_nation;
    std::vector<Unit> m_units;
};
