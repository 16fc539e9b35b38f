#pragma once

#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/Rectangle.h"
#include "platform/display/Bounds.h"

#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <memory>
#include <string>

namespace display {
class TextFont;
}

class Polygon2D;
class Polyline2D;
class PrivateImage;

// One drawing step of the map's frame, holding everything its pixels depend on, so that two
// frames can be compared step by step; and the pixels it covered when it was last drawn.
struct OverlayOp {
    enum class Kind : uint8_t { FILL, FRAME, TEXT, IMAGE, SITE, MOVE, HANDLE };

    Kind kind = Kind::FILL;
    // FILL, FRAME and TEXT: the pen; HANDLE: the pen of the count.
    uint32_t pen = 0;
    // TEXT and HANDLE.
    display::TextFont* font = nullptr;
    std::string text;
    // FILL and FRAME.
    Rectangle area;
    // TEXT and IMAGE: the top-left corner.
    Location at;
    // IMAGE: held, so that no other picture takes its address while a frame names it.
    std::shared_ptr<PrivateImage> image;
    // SITE: the territory's outline, which lives as long as the view.
    Polygon2D* outline = nullptr;
    // MOVE: a copy of the line as it was when the step was taken.
    std::shared_ptr<Polyline2D> line;
    bool dashed = false;
    // SITE and MOVE: the colour and the map's matrix; HANDLE: the disc's and the marks' colours.
    agg::rgba8 colour;
    agg::rgba8 mark;
    agg::trans_affine matrix;
    Circle circle;

    // Empty until drawn.
    display::Bounds covered;

    // Exactly equal: agg's own test with no tolerance holds for no two matrices.
    static bool sameMatrix(const agg::trans_affine& a, const agg::trans_affine& b) noexcept;
    // Whether the other step draws the same pixels over the same ground.
    bool drawsAs(const OverlayOp& other) const noexcept;
    // Equal for steps that draw alike; set when the step is complete.
    uint64_t hash = 0;
    void computeHash() noexcept;
};
