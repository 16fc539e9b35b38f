/*
 * Turns simple shapes into polygons and fills them through AGG with smooth edges. Every shape
 * method ends in polygon(), which gives all outlines the same direction before adding them to the
 * path. A Painter draws straight into the bitmap's memory, so the bitmap must outlive it; each
 * fill() is blended over the earlier ones.
 */
#include "Painter.h"

#include "platform/display/BitMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// Shoelace sum. With y pointing down it is positive for a clockwise outline: (0,0), (1,0), (1,1),
// (0,1) gives 1.
double signedArea(const Polygon& points)
{
    double area = 0.0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    return area / 2.0;
}

// Returns steps + 1 points, both ends included.
Polygon arc(double cx, double cy, double rx, double ry, double from, double to, int steps)
{
    Polygon points;
    for (int i = 0; i <= steps; ++i) {
        const double angle = from + (to - from) * i / steps;
        points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
    return points;
}

} // namespace

Shape& Shape::polygon(Polygon points)
{
    if (points.size() < 3)
        return *this;
    // Under the rasterizer's non-zero rule, overlapping outlines of opposite direction would
    // cancel out and leave a hole.
    if (signedArea(points) < 0.0)
        std::reverse(points.begin(), points.end());
    m_path.move_to(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        m_path.line_to(points[i].x, points[i].y);
    m_path.close_polygon();
    return *this;
}

Shape& Shape::rect(double x0, double y0, double x1, double y1)
{
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Shape& Shape::roundedRect(double x0, double y0, double x1, double y1, double radius)
{
    constexpr double pi = std::numbers::pi;
    Polygon points;
    const auto corner = [&](double cx, double cy, double from) {
        const Polygon quarter = arc(cx, cy, radius, radius, from, from + pi / 2, 6);
        points.insert(points.end(), quarter.begin(), quarter.end());
    };
    // Clockwise from the lower right corner, as angles grow downwards here. The sides come from
    // joining one arc's end to the next one's start; the radius must not exceed half the shorter
    // side.
    corner(x1 - radius, y1 - radius, 0.0);
    corner(x0 + radius, y1 - radius, pi / 2);
    corner(x0 + radius, y0 + radius, pi);
    corner(x1 - radius, y0 + radius, 3 * pi / 2);
    return polygon(points);
}

Shape& Shape::ellipse(double cx, double cy, double rx, double ry)
{
    Polygon points = arc(cx, cy, rx, ry, 0.0, 2 * std::numbers::pi, 48);
    // The full turn ends where it began, so the duplicate is dropped and 48 points remain.
    points.pop_back();
    return polygon(points);
}

Shape& Shape::bar(double x0, double y0, double x1, double y1, double width)
{
    // The two ends must differ, as the length is a divisor. (nx, ny) is half the width at right
    // angles to the bar: from (0,0) to (10,0) with width 2 it is (0, 1).
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double nx = -(y1 - y0) / length * width / 2;
    const double ny = (x1 - x0) / length * width / 2;
    return polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}});
}

Shape& Shape::star(double cx, double cy, double outer, double inner)
{
    Polygon points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, outer and inner radius in turn, which makes
        // five points.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? inner : outer;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return polygon(points);
}

// Each layer refers to the one before it, so the members must stay declared in this order.
Painter::Painter(display::BitMap& bitMap)
    : m_buffer(bitMap.memory(), bitMap.width(), bitMap.height(), bitMap.bytesPerRow())
    , m_pixels(m_buffer)
    , m_base(m_pixels)
    , m_solid(m_base)
{
}

void Painter::clear(Rgb colour)
{
    m_base.clear(agg::rgba8(colour.r, colour.g, colour.b, 255));
}

void Painter::fill(const Shape& shape, Rgb colour, uint8_t alpha)
{
    // AGG rewinds a path while reading it, so a copy keeps the shape constant and reusable.
    agg::path_storage path = shape.path();
    m_rasterizer.reset();
    m_rasterizer.add_path(path);
    m_solid.color(agg::rgba8(colour.r, colour.g, colour.b, alpha));
    agg::render_scanlines(m_rasterizer, m_scanline, m_solid);
}

} // namespace artgen
