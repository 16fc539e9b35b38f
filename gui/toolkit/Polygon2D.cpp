/*
 * Keeps a closed ring of points, hands it to AGG and tests points against it. The constructor
 * fills the list first and then runs the polygon's own vertex source through AGG to get the
 * bounds.
 */
#include "gui/toolkit/Polygon2D.h"

#include <agg_basics.h>
#include <agg_bounding_rect.h>

#include <stdexcept>

unsigned Polygon2D::VertexSource::vertex(double* x, double* y) noexcept
{
    if (m_index < m_count) {
        const Point2D& p = (*m_points)[m_index];
        *x = p.x;
        *y = p.y;
        return m_index++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
    }
    // The source counts the points without the repeated first one; the close flag joins the ring
    // instead.
    if (m_index == m_count) {
        ++m_index;
        return unsigned{agg::path_cmd_end_poly} | unsigned{agg::path_flags_close};
    }
    return agg::path_cmd_stop;
}

Polygon2D::Polygon2D(const double* xs, const double* ys, unsigned count)
    : m_source(&m_points, count)
{
    if (count == 0)
        throw std::invalid_argument("a polygon needs a point");
    m_points.reserve(count + 1);
    for (unsigned i = 0; i < count; ++i)
        m_points.emplace_back(xs[i], ys[i]);
    m_points.emplace_back(xs[0], ys[0]);
    double x1 = 1, y1 = 1, x2 = 0, y2 = 0;
    agg::bounding_rect_single(m_source, 0, &x1, &y1, &x2, &y2);
    m_bounds = Box(x1, y1, x2, y2);
}

bool Polygon2D::contains(const Point2D& p) const noexcept
{
    const size_t n = m_points.size();
    bool inside = false;
    // The edge between the repeated points has no height, so it never counts. For a square from 0
    // to 10, (0, 5) crosses only the side at x = 10 and is inside; (10, 5) crosses none.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point2D& a = m_points[i];
        const Point2D& b = m_points[j];
        // Holds only when a.y and b.y differ, so the division below never meets 0.
        if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
            const double x = a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}
