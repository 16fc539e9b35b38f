/*
 * Turns a unit type into its sorting rank by table lookup.
 */
#include "gui/map/MarkerTypeOrder.h"

#include "foundation/ids/UnitType.h"

#include <iterator>

uint32_t MarkerTypeOrder::position(const UnitType& type) noexcept
{
    // The position of unit types 1 to 11.
    constexpr uint32_t positions[] = {0, 4, 5, 1, 2, 3, 6, 7, 8, 11, 10, 9};
    const uint32_t value = type.value();
    // Slot 0 is never read: type 0 fails the range check and gets 12, after the known types.
    return value >= 1 && value < std::size(positions) ? positions[value] : std::size(positions);
}
