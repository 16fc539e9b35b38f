#pragma once

#include <algorithm>
#include <cstdint>

// A pixel extent.
class Size {
public:
    Size() noexcept = default;
    Size(uint32_t width, uint32_t height) noexcept
        : width(width)
        , height(height)
    {
    }

    uint32_t getWidth() const noexcept { return width; }
    uint32_t getHeight() const noexcept { return height; }
    // Each dimension becomes the smaller of the two.
    void limitTo(const Size& other) noexcept
    {
        width = std::min(width, other.width);
        height = std::min(height, other.height);
    }
    // True when either dimension is smaller than the other's: "does not fit", not an ordering.
    bool operator<(const Size& other) const noexcept { return width < other.width || height < other.height; }
    bool operator!=(const Size& other) const noexcept { return width != other.width || height != other.height; }

    uint32_t width = 0;
    uint32_t height = 0;
};
