#pragma once

#include "client/views/CargoRecord.h"
#include "client/views/MovePath.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/NonCombatMoveTarget.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"

#include <cstdint>
#include <vector>

namespace client {

// A move begun in the non-combat movement phase, with its path and what it carries.
class AddNonCombatMoveRequest final : public ViewRequestKind<ViewRequestId::ADD_NON_COMBAT_MOVE>, public MovePath {
public:
    using CargoUnit = CargoRecord;

    const UnitMoveId& getUnitMoveId() const { return m_unitMoveId; }
    // The stack whose marker the move starts from.
    const UnitId& getUnitId() const { return m_unitId; }
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getMovesAllowed() const { return m_movesAllowed; }
    uint32_t getSize() const { return m_size; }
    uint32_t getMinSize() const { return m_minSize; }
    uint32_t getMaxSize() const { return m_maxSize; }
    const NonCombatMoveTarget& getNonCombatMoveTarget() const { return m_nonCombatMoveTarget; }
    const UnitMoveId& getTargetUnitMoveId() const { return m_targetUnitMoveId; }
    uint32_t getTargetStep() const { return m_targetStep; }
    bool isClosed() const { return m_closed; }
    // A stack of transports that the player began moving.
    bool isTransport() const { return m_transport; }
    size_t getCargoUnitCount() const { return m_cargoUnits.size(); }
    const CargoUnit& getCargoUnit(size_t index) const { return m_cargoUnits[index]; }

    // Thirteen fields, the required "PathList", then the optional "CargoList".
    void read(XmlReader& reader) override;

private:
    UnitMoveId m_unitMoveId;
    UnitId m_unitId;
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_movesAllowed = 0;
    uint32_t m_size = 0;
    uint32_t m_minSize = 0;
    uint32_t m_maxSize = 0;
    NonCombatMoveTarget m_nonCombatMoveTarget;
    UnitMoveId m_targetUnitMoveId;
    uint32_t m_targetStep = 0;
    bool m_closed = false;
    bool m_transport = false;
    std::vector<CargoUnit> m_cargoUnits;
};

} // namespace client
