/*
 * Keeps the counts of attacking stacks and their cargo, where losses stop at zero and emptied
 * cargo entries stay listed until removeEmptyCargo runs.
 */
#include "server/model/InvaderUnit.h"

#include "foundation/ids/IdCounter.h"
#include "server/model/Saturating.h"

InvaderCargo::InvaderCargo(const UnitType& type, Nation* nation, uint32_t count, bool unladen)
    : m_type(type), m_nation(nation), m_count(count), m_unladen(unladen)
{
}

void InvaderCargo::decrease(uint32_t amount)
{
    m_count = subtractSaturating(m_count, amount);
}

InvaderUnit::InvaderUnit(const UnitType& type, Nation* nation, uint32_t count, uint32_t movesLeft,
                         const CombatTarget& target)
    : m_id(IdCounter::next()), m_type(type), m_nation(nation), m_count(count),
      m_movesLeft(movesLeft), m_target(target)
{
}

void InvaderUnit::decrease(uint32_t amount)
{
    // A stack of 3 decreased by 5 ends at 0 instead of wrapping to a huge count.
    m_count = subtractSaturating(m_count, amount);
}

void InvaderUnit::addCargo(const UnitType& type, Nation* nation, uint32_t count, bool unladen)
{
    m_cargo.emplace_back(type, nation, count, unladen);
}

void InvaderUnit::removeEmptyCargo()
{
    // Erasing from a std::list leaves pointers and iterators to the remaining entries valid.
    m_cargo.remove_if([](const InvaderCargo& cargo) { return cargo.isEmpty(); });
}
