/*
 * Holds four plain coordinates and answers union, point and overlap questions by comparing them,
 * with y growing from top to bottom. Nothing puts the edges in order: with left above right or top
 * above bottom, contains is false for every point.
 */
#pragma once

#include "gui/toolkit/Point2D.h"

#include <algorithm>

// An axis-parallel area in map units; all its edges belong to it.
class Box {
public:
    // This is the point 0, 0 and not an empty box: including 10, 10, 20, 20 gives 0, 0, 20, 20, so
    // a union has to start from a first real box.
    Box() noexcept = default;
    Box(double left, double top, double right, double bottom) noexcept
        : left(left)
        , top(top)
        , right(right)
        , bottom(bottom)
    {
    }

    double getLeft() const noexcept { return left; }
    double getTop() const noexcept { return top; }
    double getRight() const noexcept { return right; }
    double getBottom() const noexcept { return bottom; }
    double getWidth() const noexcept { return right - left; }
    double getHeight() const noexcept { return bottom - top; }

    // Grows this box to the union of both.
    void include(const Box& other) noexcept
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    bool contains(const Point2D& p) const noexcept
    {
        return top <= p.y && p.y <= bottom && left <= p.x && p.x <= right;
    }
    // Touching edges intersect.
    bool intersects(const Box& other) const noexcept
    {
        // The boxes are apart only if one ends strictly before the other begins; 0 to 10 and 10 to
        // 20 meet, as 10 < 10 is false.
        return !(other.bottom < top || other.top > bottom || other.right < left || other.left > right);
    }

    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
