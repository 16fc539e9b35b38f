/*
 * Derives the handle's points from one circle: spokes end 120 degrees apart, and the signs sit
 * half a radius out, 30 degrees above the horizontal.
 */
#include "gui/render/MoveHandleShape.h"

MoveHandleShape::MoveHandleShape(const Circle& circle) noexcept
    : m_centre(circle.getCentre().x, circle.getCentre().y)
    , m_radius(circle.getRadius())
    , m_spokeEnds{Point2D(m_centre.x, m_centre.y - m_radius),
          Point2D(m_centre.x - COS30 * m_radius, m_centre.y + 0.5 * m_radius),
          Point2D(m_centre.x + COS30 * m_radius, m_centre.y + 0.5 * m_radius)}
    , m_plus(m_centre.x - 0.5 * m_radius * COS30, m_centre.y - 0.25 * m_radius)
    , m_minus(m_centre.x + 0.5 * m_radius * COS30, m_centre.y - 0.25 * m_radius)
    , m_circle(circle)
{
}

Location MoveHandleShape::countCorner(const Size& textSize) const noexcept
{
    // Half the width is rounded up, so a text 7 pixels wide starts 4 left of the centre.
    const int64_t x = int64_t{m_circle.getCentre().x} - (int64_t{textSize.width} + 1) / 2;
    const int64_t y = int64_t{m_circle.getCentre().y} + m_circle.getRadius() / 2 - textSize.height / 2;
    return Location(static_cast<int32_t>(x), static_cast<int32_t>(y));
}
