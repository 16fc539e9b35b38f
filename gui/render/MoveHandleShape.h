#pragma once

#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/Point2D.h"
#include "gui/toolkit/Size.h"

#include <array>

// The move-size handle in pixels: a disc split by three spokes into a left sector with a plus, a
// right one with a minus and a lower one with the count.
class MoveHandleShape {
public:
    explicit MoveHandleShape(const Circle& circle) noexcept;

    const Point2D& centre() const noexcept { return m_centre; }
    double radius() const noexcept { return m_radius; }
    // Up, lower left and lower right, each from the centre.
    const std::array<Point2D, 3>& spokeEnds() const noexcept { return m_spokeEnds; }
    const Point2D& plusCentre() const noexcept { return m_plus; }
    const Point2D& minusCentre() const noexcept { return m_minus; }
    // The length of each bar of the signs.
    double barLength() const noexcept { return 0.48 * m_radius; }
    // The top-left corner of a count text of the size, in the lower sector.
    Location countCorner(const Size& textSize) const noexcept;

private:
    static constexpr double COS30 = 0.866025403;

    Point2D m_centre;
    double m_radius;
    std::array<Point2D, 3> m_spokeEnds;
    Point2D m_plus;
    Point2D m_minus;
    Circle m_circle;
};
