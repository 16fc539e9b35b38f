#pragma once

#include "client/views/CarriedUnitRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitId.h"

#include <cstdint>
#include <vector>

namespace client {

// The whole board as a game view opens: every unit stack with what it carries, then every
// territory with its owner.
class OpenViewRequest final : public ViewRequestKind<ViewRequestId::OPEN_VIEW> {
public:
    using LadedUnit = CarriedUnitRecord<"LadedUnit">;

    // One stack on the board, in an element "Unit".
    class Unit : public XmlReadable {
    public:
        const TerritoryId& getTerritoryId() const { return m_territoryId; }
        const UnitId& getUnitId() const { return m_unitId; }
        const UnitType& getUnitType() const { return m_unitType; }
        const NationId& getNationId() const { return m_nationId; }
        uint32_t getCount() const { return m_count; }
        uint32_t getMovesLeft() const { return m_movesLeft; }
        const CombatTarget& getCombatTarget() const { return m_combatTarget; }
        size_t getLadedUnitCount() const { return m_ladedUnits.size(); }
        const LadedUnit& getLadedUnit(size_t index) const { return m_ladedUnits[index]; }

        void read(XmlReader& reader) override;

    private:
        TerritoryId m_territoryId;
        UnitId m_unitId;
        UnitType m_unitType;
        NationId m_nationId;
        uint32_t m_count = 0;
        uint32_t m_movesLeft = 0;
        CombatTarget m_combatTarget;
        std::vector<LadedUnit> m_ladedUnits;
    };

    // One territory or sea zone, in an element "Territory".
    class Territory : public XmlReadable {
    public:
        const TerritoryId& getTerritoryId() const { return m_territoryId; }
        const TerritoryType& getTerritoryType() const { return m_territoryType; }
        const NationId& getNationId() const { return m_nationId; }
        uint32_t getProductionValue() const { return m_productionValue; }
        bool isCapital() const { return m_capital; }
        bool isImpassable() const { return m_impassable; }

        void read(XmlReader& reader) override;

    private:
        TerritoryId m_territoryId;
        TerritoryType m_territoryType;
        NationId m_nationId;
        uint32_t m_productionValue = 0;
        bool m_capital = false;
        bool m_impassable = false;
    };

    // Room for a board of the standard size, so reading it does not grow the lists.
    OpenViewRequest();

    size_t getUnitCount() const { return m_units.size(); }
    const Unit& getUnit(size_t index) const { return m_units[index]; }
    size_t getTerritoryCount() const { return m_territories.size(); }
    const Territory& getTerritory(size_t index) const { return m_territories[index]; }

    // "UnitList", then "TerritoryList"; both required.
    void read(XmlReader& reader) override;

private:
    std::vector<Unit> m_units;
    std::vector<Territory> m_territories;
};

} // namespace client
