/*
 * Implements combat stacks and the cargo stacks they carry, each numbered from IdCounter when
 * made. Counts may fall to 0 without the stack going away, so the owner calls removeEmptyCargo to
 * drop spent cargo.
 */
#include "server/model/CombatUnit.h"

#include "foundation/ids/IdCounter.h"
#include "server/model/Saturating.h"

CombatUnitCargo::CombatUnitCargo(const UnitType& type, Nation* nation, uint32_t count)
    : m_id(IdCounter::next()), m_type(type), m_nation(nation), m_count(count)
{
}

void CombatUnitCargo::decrease(uint32_t amount)
{
    // Taking 5 from 3 leaves 0 instead of wrapping to a huge unsigned count.
    m_count = subtractSaturating(m_count, amount);
}

CombatUnit::CombatUnit(const UnitType& type, Nation* nation, uint32_t count)
    : m_id(IdCounter::next()), m_type(type), m_target(CombatTarget::NONE), m_originNation(nation),
      m_nation(nation), m_count(count)
{
}

uint32_t CombatUnit::cargoCount() const
{
    // Emptied stacks add 0, so this can be 0 while hasCargo is still true.
    uint32_t total = 0;
    for (const auto& cargo : m_cargo)
        total += cargo->count();
    return total;
}

void CombatUnit::decrease(uint32_t amount)
{
    m_count = subtractSaturating(m_count, amount);
}

CombatUnitCargo* CombatUnit::addCargo(const UnitType& type, Nation* nation, uint32_t count)
{
    m_cargo.push_back(std::make_shared<CombatUnitCargo>(type, nation, count));
    return m_cargo.back().get();
}

void CombatUnit::removeEmptyCargo()
{
    // Outstanding raw pointers from addCargo to the dropped stacks must not be used afterwards,
    // unless a shared_ptr still holds them.
    m_cargo.remove_if([](const auto& cargo) { return cargo->isEmpty(); });
}
