#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>
#include <vector>

namespace client {

// Every placement made so far in this phase, one per unit type, nation and territory.
class UpdateDeployedUnitsRequest final : public ViewRequestKind<ViewRequestId::UPDATE_DEPLOYED_UNITS> {
public:
    // The units of one type placed in one territory, in an element "Unit".
    class Unit : public XmlReadable {
    public:
        const UnitType& getUnitType() const { return m_unitType; }
        const NationId& getNationId() const { return m_nationId; }
        uint32_t getCount() const { return m_count; }
        const CombatTarget& getCombatTarget() const { return m_combatTarget; }
        const TerritoryId& getTerritoryId() const { return m_territoryId; }

        void read(XmlReader& reader) override;

    private:
        UnitType m_unitType;
        NationId m_nationId;
        uint32_t m_count = 0;
        CombatTarget m_combatTarget;
        TerritoryId m_territoryId;
    };

    size_t getUnitCount() const { return m_units.size(); }
    const Unit& getUnit(size_t index) const { return m_units[index]; }

    // The required "Deployed".
    void read(XmlReader& reader) override;

private:
    std::vector<Unit> m_units;
};

} // namespace client
