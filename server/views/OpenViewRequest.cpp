/*
 * Fills the two lists of the board view by appending, so stacks and territories are written in the
 * order of the calls, and cargo joins whichever stack was added last.
 */
#include "OpenViewRequest.h"

OpenViewRequest::OpenViewRequest()
    : ViewKind(open_view::UnitList(), open_view::TerritoryList())
{
    field<open_view::UnitList>().reserve(UNIT_ROOM);
    field<open_view::TerritoryList>().reserve(TERRITORY_ROOM);
}

void OpenViewRequest::addTerritory(const TerritoryId& territory, const TerritoryType& type, const NationId& owner,
                                   uint32_t production, bool capital, bool impassable)
{
    field<open_view::TerritoryList>().add(Territory(territory, type, owner, production, capital, impassable));
}

void OpenViewRequest::addUnit(const TerritoryId& territory, const UnitId& unit, const UnitType& type,
                              const NationId& nation, uint32_t count, uint32_t movesLeft, const CombatTarget& target)
{
    field<open_view::UnitList>().add(Unit(territory, unit, type, nation, count, movesLeft, target));
}

void OpenViewRequest::addLadedUnit(const UnitType& type, const NationId& nation, uint32_t count)
{
    auto& units = field<open_view::UnitList>();
    // last() calls back() on a vector, which is undefined while it is empty, so cargo that comes
    // before the first stack is dropped.
    if (!units.empty())
        units.last().addLadedUnit(type, nation, count);
}
