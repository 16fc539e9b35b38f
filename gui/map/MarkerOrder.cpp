/*
 * Ranks two markers by combat target, then unit type, then serial, reaching the next key only on a
 * tie.
 */
#include "gui/map/MarkerOrder.h"

#include "gui/map/MarkerTypeOrder.h"
#include "gui/map/UnitMarker.h"

#include <iterator>

namespace {

constexpr uint32_t UNKNOWN_TARGET = 3;

// Combat targets 1, 3, 2 as 0, 1, 2; any other as 3.
uint32_t targetRank(const CombatTarget& target) noexcept
{
    // Indexed by target value: 3 gives rank 1 and 2 gives rank 2, while 0 shares the unknown rank.
    constexpr uint32_t ranks[] = {UNKNOWN_TARGET, 0, 2, 1};
    const uint32_t value = target.value();
    return value < std::size(ranks) ? ranks[value] : UNKNOWN_TARGET;
}

} // namespace

bool MarkerOrder::operator()(const UnitMarker* a, const UnitMarker* b) const noexcept
{
    const uint32_t rankA = targetRank(a->getCombatTarget());
    const uint32_t rankB = targetRank(b->getCombatTarget());
    if (rankA != rankB)
        return rankA < rankB;
    // Two unknown targets compare equal whatever their types, so a stable sort leaves them as they
    // came.
    if (rankA == UNKNOWN_TARGET)
        return false;
    const uint32_t typeA = MarkerTypeOrder::position(a->getUnitType());
    const uint32_t typeB = MarkerTypeOrder::position(b->getUnitType());
    if (typeA != typeB)
        return typeA < typeB;
    return a->getSerial() < b->getSerial();
}
