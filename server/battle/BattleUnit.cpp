/*
 * Builds the stacks of a battle and shrinks them and their cargo; both decrease methods subtract
 * with saturation, so taking 5 from a count of 3 leaves 0 instead of wrapping round to a huge
 * unsigned number.
 */
#include "server/battle/BattleUnit.h"

#include "foundation/ids/IdCounter.h"
#include "server/model/Saturating.h"

BattleUnit::BattleUnit(const UnitType& type, uint32_t count, Nation* owner, bool casualty, bool withdrawn)
    : m_id(IdCounter::next()), m_type(type), m_count(count), m_owner(owner), m_casualty(casualty),
      m_withdrawn(withdrawn)
{
}

void BattleUnit::decrease(uint32_t amount)
{
    m_count = subtractSaturating(m_count, amount);
}

void BattleAttacker::Cargo::decrease(uint32_t amount)
{
    m_count = subtractSaturating(m_count, amount);
}

BattleAttacker::BattleAttacker(const UnitType& type, uint32_t count, Nation* owner, bool casualty,
                               bool withdrawn)
    : BattleUnit(type, count, owner, casualty, withdrawn)
{
}

void BattleAttacker::addCargo(const UnitType& type, Nation* owner, uint32_t count)
{
    m_cargo.push_back(std::make_shared<Cargo>(type, owner, count, false));
}

void BattleAttacker::addLandingCargo(const UnitType& type, Nation* owner, uint32_t count)
{
    // The flag is what isLanding() reports; CombatBattle::takeCargoOff matches it against an
    // invader cargo entry's unladen().
    m_cargo.push_back(std::make_shared<Cargo>(type, owner, count, true));
}
