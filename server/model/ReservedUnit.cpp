/*
 * Stamps a purchased stack with a fresh id and stores the rest as passed.
 */
#include "server/model/ReservedUnit.h"

#include "foundation/ids/IdCounter.h"

ReservedUnit::ReservedUnit(const UnitType& type, uint32_t count, Nation* nation)
    : m_id(IdCounter::next()), m_type(type), m_count(count), m_nation(nation)
{
}
