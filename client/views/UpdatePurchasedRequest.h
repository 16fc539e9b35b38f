#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>
#include <vector>

namespace client {

// What the buying nation has ordered so far in this phase, by unit type, and its total cost.
class UpdatePurchasedRequest final : public ViewRequestKind<ViewRequestId::UPDATE_PURCHASED> {
public:
    // The units of one type ordered, in an element "Unit".
    class Unit : public XmlReadable {
    public:
        const UnitType& getUnitType() const { return m_unitType; }
        uint32_t getCount() const { return m_count; }

        void read(XmlReader& reader) override;

    private:
        UnitType m_unitType;
        uint32_t m_count = 0;
    };

    const NationId& getNationId() const { return m_nationId; }
    uint32_t getTotalCost() const { return m_totalCost; }
    size_t getUnitCount() const { return m_units.size(); }
    const Unit& getUnit(size_t index) const { return m_units[index]; }

    // The NationId, the total cost, then the required "Purchased".
    void read(XmlReader& reader) override;

private:
    NationId m_nationId;
    uint32_t m_totalCost = 0;
    std::vector<Unit> m_units;
};

} // namespace client
