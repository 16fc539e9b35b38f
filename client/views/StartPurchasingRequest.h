#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>
#include <vector>

namespace client {

// The purchase phase begins: the buying nation's treasury and what it may buy at which price.
class StartPurchasingRequest final : public ViewRequestKind<ViewRequestId::START_PURCHASING> {
public:
    // A unit type on offer, in an element "Unit".
    class Unit : public XmlReadable {
    public:
        const UnitType& getUnitType() const { return m_unitType; }
        // The price of one unit.
        uint32_t getCost() const { return m_cost; }

        void read(XmlReader& reader) override;

    private:
        UnitType m_unitType;
        uint32_t m_cost = 0;
    };

    const NationId& getNationId() const { return m_nationId; }
    uint32_t getTreasury() const { return m_treasury; }
    size_t getUnitCount() const { return m_units.size(); }
    const Unit& getUnit(size_t index) const { return m_units[index]; }

    // The NationId, the treasury, then the required "Purchasable".
    void read(XmlReader& reader) override;

private:
    NationId m_nationId;
    uint32_t m_treasury = 0;
    std::vector<Unit> m_units;
};

} // namespace client
