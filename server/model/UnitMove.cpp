/*
 * Keeps the state of one move for both movement phases. The constructors copy what they need from
 * the stack or cargo, and later calls alter size, path, target and cargo. Changes to be announced
 * set m_changed, which stays set until clearChanged(). The template bodies live here and are
 * instantiated at the end for the two phases.
 */
#include "server/model/UnitMove.h"

#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/IdCounter.h"
#include "foundation/ids/NonCombatMoveTarget.h"
#include "server/model/CombatUnit.h"
#include "server/model/MoveCargo.h"

#include <algorithm>

// Count and moves are copies, so later changes to the stack do not reach the move. The path starts
// with one entry, which keeps firstTerritory() valid and steps() at 0 instead of wrapping.
template <typename Target, typename Cargo>
UnitMove<Target, Cargo>::UnitMove(CombatUnit* stack, Territory* start, uint32_t maxSize)
    : m_unitMoveId(IdCounter::next()), m_kind(KIND_UNIT), m_unitId(stack->unitId()),
      m_unitType(stack->unitType()), m_nation(stack->nation()), m_stackCount(stack->count()),
      m_maxSize(maxSize), m_movesAllowed(stack->movesLeft()), m_target(Target::TERRITORY),
      m_path{start}
{
}

// Id, type, nation, count and moves come from the cargo; the carrier contributes only its id.
template <typename Target, typename Cargo>
UnitMove<Target, Cargo>::UnitMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start,
                                  uint32_t maxSize)
    : m_unitMoveId(IdCounter::next()), m_kind(KIND_CARGO), m_unitId(cargo->unitId()),
      m_carrierId(carrier->unitId()), m_unitType(cargo->unitType()), m_nation(cargo->nation()),
      m_stackCount(cargo->count()), m_maxSize(maxSize), m_movesAllowed(cargo->movesLeft()),
      m_target(Target::TERRITORY), m_path{start}
{
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::decreaseSize(uint32_t n)
{
    // Too large an n is ignored, not clamped: from size 3, taking 2 leaves 1, taking 3 leaves 0
    // and taking 4 leaves 3.
    if (n == 0 || n > m_size)
        return;
    m_size -= n;
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::setTargetMove(const UnitMoveId& move, uint32_t step)
{
    // A unit id stored by an earlier bindToUnit() remains, so m_target tells which of the two ids
    // applies.
    m_target = Target::MOVE;
    m_targetMoveId = move;
    m_targetStep = step;
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::ladeOnto(CombatUnit* unit)
{
    m_laded = true;
    m_ladedOnto = unit->unitId();
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::increaseCargo(const UnitId& unitId, uint32_t n)
{
    auto entry = findCargo(unitId);
    if (n == 0 || entry == m_cargo.end())
        return;
    (*entry)->add(n);
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::removeCargo(const UnitId& unitId)
{
    auto entry = findCargo(unitId);
    if (entry == m_cargo.end())
        return;
    // Destroys the entry, so a pointer to it from appendCargo() dangles afterwards.
    m_cargo.erase(entry);
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::growSize(uint32_t n)
{
    m_size += n;
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::bindToUnit(CombatUnit* unit)
{
    m_target = Target::UNIT;
    m_targetUnitId = unit->unitId();
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::appendStep(Territory* territory)
{
    m_path.push_back(territory);
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::closeMove()
{
    removeEmptyCargo();
    m_closed = true;
    markChanged();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::removeEmptyCargo()
{
    m_cargo.remove_if([](const auto& entry) { return entry->isEmpty(); });
}

template <typename Target, typename Cargo>
Cargo* UnitMove<Target, Cargo>::appendCargo(const UnitId& unitId, const UnitType& unitType,
                                            Nation* nation, uint32_t count)
{
    // Entries with equal unit ids are not merged; increaseCargo() and removeCargo() then reach
    // only the first. The list owns the entry, and the returned pointer survives the adding or
    // dropping of others.
    m_cargo.push_back(std::make_unique<Cargo>(unitId, unitType, nation, count));
    markChanged();
    return m_cargo.back().get();
}

template <typename Target, typename Cargo>
void UnitMove<Target, Cargo>::store(uint32_t& field, uint32_t value)
{
    // Storing an equal value leaves the flag as it was, so no change is announced where none
    // happened.
    if (field == value)
        return;
    field = value;
    markChanged();
}

template <typename Target, typename Cargo>
typename UnitMove<Target, Cargo>::MoveCargoList::iterator
UnitMove<Target, Cargo>::findCargo(const UnitId& unitId)
{
    return std::find_if(m_cargo.begin(), m_cargo.end(),
                        [&](const auto& entry) { return entry->unitId() == unitId; });
}

// The bodies are visible only in this file, so another pair of types needs its own line here to
// link.
template class UnitMove<CombatMoveTarget, CombatMoveCargo>;
template class UnitMove<NonCombatMoveTarget, NonCombatMoveCargo>;
