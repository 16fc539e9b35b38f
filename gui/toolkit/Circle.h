#pragma once

#include "gui/toolkit/Location.h"

#include <cstdint>

// A centre and a radius in pixels: the geometry of a round badge.
class Circle {
public:
    Circle() noexcept = default;
    Circle(const Location& centre, uint32_t radius) noexcept
        : m_centre(centre)
        , m_radius(radius)
    {
    }

    const Location& getCentre() const noexcept { return m_centre; }
    uint32_t getRadius() const noexcept { return m_radius; }

private:
    Location m_centre;
    uint32_t m_radius = 0;
};
