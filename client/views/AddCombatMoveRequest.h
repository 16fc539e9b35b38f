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

// A move begun in the combat movement phase, with its path and the stacks laded onto it.
class AddCombatMoveRequest final : public ViewRequestKind<ViewRequestId::ADD_COMBAT_MOVE>, public MovePath {
public:
    using CargoUnit = CargoRecord;

    const UnitMoveId& getUnitMoveId() const { return m_unitMoveId; }
    // The number of units that move.
    uint32_t getSize() const { return m_size; }
    uint32_t getMinSize() const { return m_minSize; }
    uint32_t getMaxSize() const { return m_maxSize; }
    const CombatMoveTarget& getCombatMoveTarget() const { return m_combatMoveTarget; }
    // The move these units joined, with target 3, and the steps it had taken then.
    const UnitMoveId& getTargetUnitMoveId() const { return m_targetUnitMoveId; }
    uint32_t getTargetStep() const { return m_targetStep; }
    // The stack whose marker the move starts from.
    const UnitId& getUnitId() const { return m_unitId; }
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    // The steps the move may take.
    uint32_t getMovesAllowed() const { return m_movesAllowed; }
    bool isClosed() const { return m_closed; }
    size_t getCargoUnitCount() const { return m_cargoUnits.size(); }
    const CargoUnit& getCargoUnit(size_t index) const { return m_cargoUnits[index]; }

    // Twelve fields, the required "PathList", then the optional "CargoList".
    void read(XmlReader& reader) override;

private:
    UnitMoveId m_unitMoveId;
    uint32_t m_size = 0;
    uint32_t m_minSize = 0;
    uint32_t m_maxSize = 0;
    CombatMoveTarget m_combatMoveTarget;
    UnitMoveId m_targetUnitMoveId;
    uint32_t m_targetStep = 0;
    UnitId m_unitId;
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_movesAllowed = 0;
    bool m_closed = false;
    std::vector<CargoUnit> m_cargoUnits;
};

} // namespace client
