#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class CombatUnit;
class CombatUnitCargo;
class Nation;
class Territory;

using PathRange = ValueRange<std::vector<Territory*>::const_iterator, YieldPointer>;

// What the moves of both movement phases have in common: the moving stack, the size and its
// bounds, the path, the binding to a unit or to a carrying move, the boarding of a unit, the
// cargo aboard and the changed flag that tells the view output what to announce. Target is the
// phase's target type, Cargo the phase's cargo entry. Every operation said to mark sets the
// changed flag; the phases decide everything, the move only stores.
template <typename Target, typename Cargo>
class UnitMove {
public:
    // A whole stack of combat units moves.
    static constexpr uint32_t KIND_UNIT = 1;
    // A cargo stack moves off its carrier.
    static constexpr uint32_t KIND_CARGO = 2;

    using MoveCargoList = std::list<std::unique_ptr<Cargo>>;
    using MoveCargoRange = ValueRange<typename MoveCargoList::const_iterator, YieldPointer>;

    UnitMove(const UnitMove&) = delete;
    UnitMove& operator=(const UnitMove&) = delete;

    const UnitMoveId& unitMoveId() const { return m_unitMoveId; }
    uint32_t kind() const { return m_kind; }
    const UnitId& unitId() const { return m_unitId; }
    // The carrier of a cargo move; UnitId 0 for a stack move.
    const UnitId& carrierId() const { return m_carrierId; }
    const UnitType& unitType() const { return m_unitType; }
    Nation* nation() const { return m_nation; }
    uint32_t stackCount() const { return m_stackCount; }
    uint32_t size() const { return m_size; }
    uint32_t minSize() const { return m_minSize; }
    uint32_t maxSize() const { return m_maxSize; }
    uint32_t movesAllowed() const { return m_movesAllowed; }
    const Target& target() const { return m_target; }
    const UnitId& targetUnitId() const { return m_targetUnitId; }
    const UnitMoveId& targetMoveId() const { return m_targetMoveId; }
    uint32_t targetStep() const { return m_targetStep; }
    bool isClosed() const { return m_closed; }
    bool isChanged() const { return m_changed; }
    bool isLaded() const { return m_laded; }
    const UnitId& ladedOnto() const { return m_ladedOnto; }

    // The setters mark only when the value differs.
    void setSize(uint32_t size) { store(m_size, size); }
    void setMinSize(uint32_t minSize) { store(m_minSize, minSize); }
    void setMaxSize(uint32_t maxSize) { store(m_maxSize, maxSize); }
    void setMovesAllowed(uint32_t movesAllowed) { store(m_movesAllowed, movesAllowed); }
    // size -= n and marks when 0 < n <= size; otherwise nothing.
    void decreaseSize(uint32_t n);
    void markChanged() { m_changed = true; }
    void clearChanged() { m_changed = false; }

    // Bound for another move that carries these units, joined after that move took step steps.
    void setTargetMove(const UnitMoveId& move, uint32_t step);
    // The moving units boarded this unit; marks.
    void ladeOnto(CombatUnit* unit);

    // The first cargo entry for this unit id gains n and marks; nothing when n is 0 or none.
    void increaseCargo(const UnitId& unitId, uint32_t n);
    // Drops the first cargo entry for this unit id and marks; nothing when there is none.
    void removeCargo(const UnitId& unitId);

    // Path entries after the first.
    uint32_t steps() const { return static_cast<uint32_t>(m_path.size() - 1); }
    bool hasMoved() const { return m_path.size() > 1; }
    Territory* firstTerritory() const { return m_path.front(); }
    // Where the move stands now.
    Territory* lastTerritory() const { return m_path.back(); }
    PathRange path() const { return {m_path.begin(), m_path.end()}; }

protected:
    UnitMove(CombatUnit* stack, Territory* start, uint32_t maxSize);
    UnitMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start, uint32_t maxSize);
    ~UnitMove() = default;

    // size += n and marks, whatever n.
    void growSize(uint32_t n);
    // Bound for this unit (target 2); marks.
    void bindToUnit(CombatUnit* unit);
    // Changes what the move is bound for, nothing else; does not mark.
    void setTargetKind(const Target& target) { m_target = target; }
    // Appends the territory to the path and marks, closed or not.
    void appendStep(Territory* territory);
    // Drops the empty cargo entries, closes and marks, closed or not.
    void closeMove();
    // Drops the empty cargo entries without marking.
    void removeEmptyCargo();
    Cargo* appendCargo(const UnitId& unitId, const UnitType& unitType, Nation* nation,
                       uint32_t count);
    const std::vector<Territory*>& pathEntries() const { return m_path; }
    const MoveCargoList& cargoEntries() const { return m_cargo; }

private:
    void store(uint32_t& field, uint32_t value);
    typename MoveCargoList::iterator findCargo(const UnitId& unitId);

    UnitMoveId m_unitMoveId;
    uint32_t m_kind;
    UnitId m_unitId;
    UnitId m_carrierId;
    UnitType m_unitType;
    Nation* m_nation;
    uint32_t m_stackCount;
    uint32_t m_size = 1;
    uint32_t m_minSize = 1;
    uint32_t m_maxSize;
    uint32_t m_movesAllowed;
    Target m_target;
    UnitId m_targetUnitId;
    UnitMoveId m_targetMoveId;
    uint32_t m_targetStep = 0;
    bool m_closed = false;
    bool m_changed = false;
    bool m_laded = false;
    UnitId m_ladedOnto;
    std::vector<Territory*> m_path;
    MoveCargoList m_cargo;
};
