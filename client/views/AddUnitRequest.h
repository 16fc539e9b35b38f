/*
 * Holds one stack added to the board, filled by read() and afterwards seen only through const
 * getters. The single fields describe the stack itself, while the cargo list describes what is
 * aboard, each entry being a group of one type and nation with its own count.
 */
#pragma once

#include "client/views/CarriedUnitRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"

#include <cstdint>
#include <vector>

namespace client {

// A new stack on the board, with the units it carries.
class AddUnitRequest final : public ViewRequestKind<ViewRequestId::ADD_UNIT> {
public:
    using CargoUnit = CarriedUnitRecord<"CargoUnit">;

    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    const UnitId& getUnitId() const { return m_unitId; }
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getCount() const { return m_count; }
    uint32_t getMovesLeft() const { return m_movesLeft; }
    const CombatTarget& getCombatTarget() const { return m_combatTarget; }
    size_t getCargoUnitCount() const { return m_cargoUnits.size(); }
    // The index is not checked and must be below getCargoUnitCount(); a stack without cargo has
    // count 0, so no index is valid then.
    const CargoUnit& getCargoUnit(size_t index) const { return m_cargoUnits[index]; }

    // Seven fields, then the optional "CargoUnitList".
    void read(XmlReader& reader) override;

private:
    TerritoryId m_territoryId;
    UnitId m_unitId;
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_count = 0;
    uint32_t m_movesLeft = 0;
    CombatTarget m_combatTarget;
    std::vector<CargoUnit> m_cargoUnits;
};

} // namespace client
