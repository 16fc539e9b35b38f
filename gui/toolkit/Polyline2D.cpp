/*
 * Collects an open line point by point and keeps its bounds in step, while the vertex source reads
 * the same coordinate vectors at each call.
 */
#include "gui/toolkit/Polyline2D.h"

#include <agg_basics.h>

unsigned Polyline2D::VertexSource::vertex(double* x, double* y) noexcept
{
    const size_t count = m_xs->size();
    if (m_index < count) {
        *x = (*m_xs)[m_index];
        *y = (*m_ys)[m_index];
        return m_index++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
    }
    if (m_index == count) {
        ++m_index;
        return agg::path_cmd_end_poly;
    }
    return agg::path_cmd_stop;
}

void Polyline2D::addPoint(const Point2D& p)
{
    // The first point sets the box outright, so the default box at the origin takes no part in the
    // bounds.
    if (m_xs.empty())
        m_bounds = Box(p.x, p.y, p.x, p.y);
    else
        m_bounds.include(Box(p.x, p.y, p.x, p.y));
    m_xs.push_back(p.x);
    m_ys.push_back(p.y);
    ++m_count;
}

void Polyline2D::clear() noexcept
{
    m_xs.clear();
    m_ys.clear();
    m_count = 0;
    m_bounds = Box();
}
