/*
 * Keeps one affine matrix in step with the scale and offsets and converts points and boxes through
 * it. Each setter stores its values and ends in rebuild(); both toScreen and toWorld read only the
 * matrix.
 */
#include "gui/toolkit/MapTransform.h"

void MapTransform::setScale(double scale) noexcept
{
    // NaN fails this comparison too, so rebuild() never divides by zero.
    m_scale = scale > 0.0 ? scale : 1.0;
    rebuild();
}

void MapTransform::setOffset(int x, int y) noexcept
{
    m_offsetX = x;
    m_offsetY = y;
    rebuild();
}

void MapTransform::reset() noexcept
{
    m_scale = 1.0;
    m_offsetX = 0.0;
    m_offsetY = 0.0;
    rebuild();
}

void MapTransform::rebuild() noexcept
{
    m_matrix.reset();
    // Scaling goes in before the translation, so offsets stay in pixels: at scale 2 and offset 10,
    // map x 100 becomes 60.
    m_matrix.multiply(agg::trans_affine(1.0 / m_scale, 0.0, 0.0, 1.0 / m_scale, 0.0, 0.0));
    m_matrix.multiply(agg::trans_affine(1.0, 0.0, 0.0, 1.0, m_offsetX, m_offsetY));
}

Location MapTransform::toScreen(const Point2D& p) const noexcept
{
    const agg::trans_affine& m = m_matrix;
    return Location(static_cast<int32_t>(m.sx * p.x + m.shx * p.y + m.tx),
        static_cast<int32_t>(m.shy * p.x + m.sy * p.y + m.ty));
}

Rectangle MapTransform::toScreen(const Box& box) const noexcept
{
    const Location a = toScreen(Point2D(box.left, box.top));
    const Location b = toScreen(Point2D(box.right, box.bottom));
    Rectangle r;
    // Both corner pixels count, hence the + 1: corners at 10 and 60 give width 51.
    r.set(a.x, a.y, b.x - a.x + 1, b.y - a.y + 1);
    return r;
}

Point2D MapTransform::toWorld(const Location& l) const noexcept
{
    const agg::trans_affine& m = m_matrix;
    const double d = 1.0 / (m.sx * m.sy - m.shy * m.shx);
    const double u = l.x - m.tx;
    const double v = l.y - m.ty;
    return Point2D(m.sy * d * u - m.shx * d * v, m.sx * d * v - m.shy * d * u);
}

Box MapTransform::toWorld(const Rectangle& r) const noexcept
{
    const Point2D a = toWorld(Location(r.left, r.top));
    const Point2D b = toWorld(Location(r.right, r.bottom));
    return Box(a.x, a.y, b.x, b.y);
}
