#pragma once

#include "gui/toolkit/Box.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/Point2D.h"
#include "gui/toolkit/Rectangle.h"

#include <agg_trans_affine.h>

// Map units to pixels and back: pixel = map / scale + offset, y not flipped. The scale (map units
// per pixel) is always above 0; every setter rebuilds the matrix, so conversions are ready.
class MapTransform {
public:
    MapTransform() noexcept { rebuild(); }

    double getScale() const noexcept { return m_scale; }
    int getOffsetX() const noexcept { return static_cast<int>(m_offsetX); }
    int getOffsetY() const noexcept { return static_cast<int>(m_offsetY); }
    const agg::trans_affine& getMatrix() const noexcept { return m_matrix; }

    // A scale that is not above 0 (or not a number) becomes 1.0.
    void setScale(double scale) noexcept;
    void zoomBy(double delta) noexcept { setScale(m_scale + delta); }
    void setOffset(int x, int y) noexcept;
    void setOffsetX(int x) noexcept { setOffset(x, static_cast<int>(m_offsetY)); }
    void setOffsetY(int y) noexcept { setOffset(static_cast<int>(m_offsetX), y); }
    void pan(int dx, int dy) noexcept { setOffset(static_cast<int>(m_offsetX) + dx, static_cast<int>(m_offsetY) + dy); }
    // Back to scale 1.0 and offsets 0.
    void reset() noexcept;

    // Truncated toward zero.
    Location toScreen(const Point2D& p) const noexcept;
    Rectangle toScreen(const Box& box) const noexcept;
    Point2D toWorld(const Location& l) const noexcept;
    Box toWorld(const Rectangle& r) const noexcept;

private:
    void rebuild() noexcept;

    double m_scale = 1.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    agg::trans_affine m_matrix;
};
