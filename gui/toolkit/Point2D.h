#pragma once

// A position in map units.
class Point2D {
public:
    Point2D() noexcept = default;
    Point2D(double x, double y) noexcept
        : x(x)
        , y(y)
    {
    }

    double getX() const noexcept { return x; }
    double getY() const noexcept { return y; }
    void translate(double dx, double dy) noexcept
    {
        x += dx;
        y += dy;
    }
    // No square root: callers only compare distances.
    double distanceSquared(const Point2D& other) const noexcept
    {
        const double dx = x - other.x;
        const double dy = y - other.y;
        return dx * dx + dy * dy;
    }
    // Exact: shared borders are given with identical points on both sides.
    bool operator==(const Point2D& other) const noexcept { return x == other.x && y == other.y; }

    double x = 0.0;
    double y = 0.0;
};
