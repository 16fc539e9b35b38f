/*
 * Stores an area as two inclusive corners and converts to and from a corner with an extent.
 */
#pragma once

#include "gui/toolkit/Location.h"
#include "gui/toolkit/Size.h"

#include <cstdint>

// A pixel area with both corners inclusive.
class Rectangle {
public:
    Rectangle() noexcept = default;
    Rectangle(const Location& topLeft, const Size& size) noexcept
    {
        set(topLeft.x, topLeft.y, static_cast<int32_t>(size.width), static_cast<int32_t>(size.height));
    }

    void set(int32_t left, int32_t top, int32_t width, int32_t height) noexcept
    {
        this->left = left;
        this->top = top;
        // Left 10 with width 5 gives right 14, and getWidth returns 14 - 10 + 1 = 5.
        right = left + width - 1;
        bottom = top + height - 1;
    }
    int32_t getWidth() const noexcept { return right - left + 1; }
    int32_t getHeight() const noexcept { return bottom - top + 1; }

    // With all four at 0, a default rectangle measures 1 x 1.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
