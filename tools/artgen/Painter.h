#pragma once

// Anti-aliased drawing into a 32-bit bitmap through the layer's AGG pixel format, and the shapes
// the pictures are made of: polygons in pixel coordinates (a pixel spans x to x + 1), all wound
// the same way, so that overlapping shapes of one fill join.

#include "platform/display/PixFmt.h"

#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <cstdint>
#include <vector>

namespace display {
class BitMap;
}

namespace artgen {

struct Rgb {
    uint8_t r, g, b;
};

struct Point {
    double x, y;
};

using Polygon = std::vector<Point>;

// A set of polygons filled together.
class Shape {
public:
    Shape& polygon(Polygon points);
    Shape& rect(double x0, double y0, double x1, double y1);
    Shape& roundedRect(double x0, double y0, double x1, double y1, double radius);
    Shape& ellipse(double cx, double cy, double rx, double ry);
    // A straight bar of the width between the two ends.
    Shape& bar(double x0, double y0, double x1, double y1, double width);
    Shape& star(double cx, double cy, double outer, double inner);

    const agg::path_storage& path() const noexcept { return m_path; }

private:
    agg::path_storage m_path;
};

class Painter {
public:
    explicit Painter(display::BitMap& bitMap);

    void clear(Rgb colour);
    void fill(const Shape& shape, Rgb colour, uint8_t alpha = 255);

private:
    using Base = agg::renderer_base<display::PixFmt>;

    agg::rendering_buffer m_buffer;
    display::PixFmt m_pixels;
    Base m_base;
    agg::renderer_scanline_aa_solid<Base> m_solid;
    agg::rasterizer_scanline_aa<> m_rasterizer;
    agg::scanline_u8 m_scanline;
};

} // namespace artgen
