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

} // namespace display
