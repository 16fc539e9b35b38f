#pragma once

#include <algorithm>

namespace display {

// A pixel area with both corners inclusive; empty when a max lies below its min.
struct Bounds {
    int minX = 0;
    int minY = 0;
    int maxX = -1;
    int maxY = -1;

    bool isEmpty() const noexcept { return maxX < minX || maxY < minY; }
    bool contains(int x, int y) const noexcept { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    Bounds intersection(const Bounds& other) const noexcept
    {
        return {std::max(minX, other.minX), std::max(minY, other.minY), std::min(maxX, other.maxX),
            std::min(maxY, other.maxY)};
    }
    // The smallest area that holds both.
    Bounds hull(const Bounds& other) const noexcept
    {
        return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
            std::max(maxY, other.maxY)};
    }
};

// Calls take with each part of the area outside the hole, none empty and at most four: the rows
// above and below the hole, then what lies left and right of it; the area itself when they do
// not meet.
template <class Take>
void forEachPartOutside(const Bounds& area, const Bounds& hole, Take&& take)
{
    const Bounds inside = area.intersection(hole);
    if (inside.isEmpty()) {
        take(area);
        return;
    }
    if (area.minY < inside.minY)
        take(Bounds{area.minX, area.minY, area.maxX, inside.minY - 1});
    if (inside.maxY < area.maxY)
        take(Bounds{area.minX, inside.maxY + 1, area.maxX, area.maxY});
    if (area.minX < inside.minX)
        take(Bounds{area.minX, inside.minY, inside.minX - 1, inside.maxY});
    if (inside.maxX < area.maxX)
        take(Bounds{inside.maxX + 1, inside.minY, area.maxX, inside.maxY});
}

} // namespace display
