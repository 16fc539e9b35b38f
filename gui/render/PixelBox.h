#pragma once

#include "gui/toolkit/Box.h"
#include "gui/toolkit/Size.h"

#include <agg_trans_affine.h>

#include <cstdint>

// A label box of the map in pixels: its corners through the matrix, and its size in whole pixels
// counting both edges. A box whose corners come out reversed holds nothing.
class PixelBox {
public:
    PixelBox(const agg::trans_affine& matrix, const Box& box) noexcept;

    double x1() const noexcept { return m_x1; }
    double y1() const noexcept { return m_y1; }
    double x2() const noexcept { return m_x2; }
    double y2() const noexcept { return m_y2; }
    // Zero for a reversed box.
    const Size& size() const noexcept { return m_size; }
    // Whether something of the size fits: never in a reversed box.
    bool fits(const Size& content) const noexcept { return !m_reversed && !(m_size < content); }
    // The top-left pixel, truncated toward zero.
    int32_t left() const noexcept { return toPixel(m_x1); }
    int32_t top() const noexcept { return toPixel(m_y1); }

    // A pixel position truncated toward zero, held to what 32 bits can be.
    static int32_t toPixel(double value) noexcept;

private:
    double m_x1;
    double m_y1;
    double m_x2;
    double m_y2;
    bool m_reversed;
    Size m_size;
};
