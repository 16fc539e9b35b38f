/*
 * Keeps one snapshot of a non-combat move: read fills it from XML, and the getters hand out what
 * was read without changing it. The path itself is kept by the MovePath base and is filled in the
 * same pass. Before a read the numbers are zero and the flags false, so the move counts as open,
 * not laded and without an unlade territory.
 */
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

// The present state of a non-combat move. Its unlade territory and laded-onto unit come with
// flags of their own, which alone say whether they are set.
class UpdateNonCombatMoveRequest final : public ViewRequestKind<ViewRequestId::UPDATE_NON_COMBAT_MOVE>,
                                         public MovePath {
public:
    using CargoUnit = CargoRecord;

    const UnitMoveId& getUnitMoveId() const { return m_unitMoveId; }
    const UnitId& getUnitId() const { return m_unitId; }
    uint32_t getMovesAllowed() const { return m_movesAllowed; }
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getSize() const { return m_size; }
    uint32_t getMinSize() const { return m_minSize; }
    uint32_t getMaxSize() const { return m_maxSize; }
    const NonCombatMoveTarget& getNonCombatMoveTarget() const { return m_nonCombatMoveTarget; }
    // The territory the move has reached, the last of its path.
    const TerritoryId& getLastTerritoryId() const { return m_lastTerritoryId; }
    const UnitId& getTargetUnitId() const { return m_targetUnitId; }
    const UnitMoveId& getTargetUnitMoveId() const { return m_targetUnitMoveId; }
    uint32_t getTargetStep() const { return m_targetStep; }
    // Ask this before using getUnladeTerritoryId: the id is read even when the flag is false, so
    // the id alone proves nothing.
    bool hasUnladeTerritory() const { return m_hasUnladeTerritory; }
    const TerritoryId& getUnladeTerritoryId() const { return m_unladeTerritoryId; }
    // Decides whether getLadedOnto means anything; unlike in UpdateCombatMoveRequest, the id is
    // not compared with a reserved value.
    bool isLaded() const { return m_laded; }
    const UnitId& getLadedOnto() const { return m_ladedOnto; }
    uint32_t getSteps() const { return m_steps; }
    bool isClosed() const { return m_closed; }
    size_t getCargoUnitCount() const { return m_cargoUnits.size(); }
    // The index must be below getCargoUnitCount, as the vector does not check it.
    const CargoUnit& getCargoUnit(size_t index) const { return m_cargoUnits[index]; }

    // Nineteen fields, the required "PathList", then the optional "CargoList".
    void read(XmlReader& reader) override;

private:
    UnitMoveId m_unitMoveId;
    UnitId m_unitId;
    uint32_t m_movesAllowed = 0;
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_size = 0;
    uint32_t m_minSize = 0;
    uint32_t m_maxSize = 0;
    NonCombatMoveTarget m_nonCombatMoveTarget;
    // Read as a field of its own, not taken from the path.
    TerritoryId m_lastTerritoryId;
    UnitId m_targetUnitId;
    UnitMoveId m_targetUnitMoveId;
    uint32_t m_targetStep = 0;
    // Read from the message, not worked out from m_unladeTerritoryId.
    bool m_hasUnladeTerritory = false;
    TerritoryId m_unladeTerritoryId;
    bool m_laded = false;
    UnitId m_ladedOnto;
    uint32_t m_steps = 0;
    bool m_closed = false;
    std::vector<CargoUnit> m_cargoUnits;
};

} // namespace client
