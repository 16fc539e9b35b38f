#pragma once

#include <cstdint>

// A pixel position.
class Location {
public:
    Location() noexcept = default;
    Location(int32_t x, int32_t y) noexcept
        : x(x)
        , y(y)
    {
    }

    int32_t getX() const noexcept { return x; }
    int32_t getY() const noexcept { return y; }
    void translate(int32_t dx, int32_t dy) noexcept
    {
        x += dx;
        y += dy;
    }
    // dx² + dy² with the differences and squares formed in 64 bits, so no pair of positions
    // overflows.
    int64_t distanceSquared(const Location& other) const noexcept
    {
        const int64_t dx = int64_t{x} - other.x;
        const int64_t dy = int64_t{y} - other.y;
        return dx * dx + dy * dy;
    }

    int32_t x = 0;
    int32_t y = 0;
};
