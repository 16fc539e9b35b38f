#pragma once

#include "client/views/CargoRecord.h"
#include "client/views/MovePath.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"

#include <cstdint>
#include <vector>

namespace client {

// The present state of a combat move: path, target, size, cargo aboard and put ashore.
class UpdateCombatMoveRequest final : public ViewRequestKind<ViewRequestId::UPDATE_COMBAT_MOVE>, public MovePath {
public:
    using CargoUnit = CargoRecord;

    const UnitMoveId& getUnitMoveId() const { return m_unitMoveId; }
    uint32_t getSteps() const { return m_steps; }
    uint32_t getSize() const { return m_size; }
    uint32_t getMinSize() const { return m_minSize; }
    uint32_t getMaxSize() const { return m_maxSize; }
    bool isClosed() const { return m_closed; }
    // Where the carried units are unladed; 999 for none.
    const TerritoryId& getUnladeTerritoryId() const { return m_unladeTerritoryId; }
    bool hasUnladeTerritory() const { return m_unladeTerritoryId != TerritoryId::NONE; }
    const CombatMoveTarget& getCombatMoveTarget() const { return m_combatMoveTarget; }
    const TerritoryId& getTargetTerritoryId() const { return m_targetTerritoryId; }
    const UnitId& getTargetUnitId() const { return m_targetUnitId; }
    const UnitMoveId& getTargetUnitMoveId() const { return m_targetUnitMoveId; }
    uint32_t getTargetStep() const { return m_targetStep; }
    const UnitId& getUnitId() const { return m_unitId; }
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getMovesAllowed() const { return m_movesAllowed; }
    // The carrying unit the moving units were moved onto; 1 for none.
    const UnitId& getLadedOnto() const { return m_ladedOnto; }
    bool isLaded() const { return m_ladedOnto != UnitId::RESERVED; }
    size_t getLadedCargoUnitCount() const { return m_ladedCargoUnits.size(); }
    const CargoUnit& getLadedCargoUnit(size_t index) const { return m_ladedCargoUnits[index]; }
    size_t getUnladedCargoUnitCount() const { return m_unladedCargoUnits.size(); }
    const CargoUnit& getUnladedCargoUnit(size_t index) const { return m_unladedCargoUnits[index]; }

    // Seventeen fields, the required "PathList", then the optional "LadedCargoList" and
    // "UnladedCargoList" in that order.
    void read(XmlReader& reader) override;

private:
    UnitMoveId m_unitMoveId;
    uint32_t m_steps = 0;
    uint32_t m_size = 0;
    uint32_t m_minSize = 0;
    uint32_t m_maxSize = 0;
    bool m_closed = false;
    // A record that was never read has no unlade territory and is laded onto nothing.
    TerritoryId m_unladeTerritoryId = TerritoryId::NONE;
    CombatMoveTarget m_combatMoveTarget;
    TerritoryId m_targetTerritoryId;
    UnitId m_targetUnitId;
    UnitMoveId m_targetUnitMoveId;
    uint32_t m_targetStep = 0;
    UnitId m_unitId;
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_movesAllowed = 0;
    UnitId m_ladedOnto = UnitId::RESERVED;
    std::vector<CargoUnit> m_ladedCargoUnits;
    std::vector<CargoUnit> m_unladedCargoUnits;
};

} // namespace client
