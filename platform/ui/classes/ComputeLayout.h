#pragma once

// The arithmetic of layouts, apart from any object: children with their sizes and weights in a
// row or a column, boxes out. Everything is in whole pixels.

#include <cstdint>
#include <vector>

namespace ui {

// What a layout's or a child's maximum is when nothing limits it.
constexpr int32_t UNLIMITED_SIZE = 32767;

struct Extent {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Extent&) const = default;
};

struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Box&) const = default;
};

// The room a frame (bevel, caption, outer spacing) takes around the children.
struct Insets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The alignment values of layouts: left or top, right or bottom, centre.
enum class Alignment : uint8_t { Start = 0, End = 1, Center = 2 };

struct ChildSpec {
    Extent minimum;                  // what the child needs (from its domain string, text, ...)
    Extent nominal;                  // what it would like
    Extent maximum{UNLIMITED_SIZE, UNLIMITED_SIZE};
    Extent minimumAsked;             // at least this much, as the layout was told (0: nothing)
    uint32_t weightedWidth = 100;    // 0: its natural width, placed by the alignment
    uint32_t weightedHeight = 100;
    bool nominalIsMinimum = false;   // the nominal size is its minimum
};

struct LayoutSpec {
    bool vertical = false;           // a column; else a row
    Alignment horizontalAlignment = Alignment::Start;
    Alignment verticalAlignment = Alignment::Start;
    bool evenSize = false;           // every child as large as the largest nominal one
    bool fixedWidth = false;         // the layout is never wider than its minimum
    bool fixedHeight = false;
    int32_t spaceInner = 0;          // between neighbouring children
    Insets frame;
    std::vector<ChildSpec> children;
};

struct SizeLimits {
    Extent minimum;
    Extent nominal;
    Extent maximum;
};

struct LayoutResult {
    bool fits = true;                // false: the children's minimum does not fit the box
    std::vector<Box> boxes;          // one per child, in order
};

// The layout's own minimum, nominal and maximum size, frame included.
SizeLimits measureLayout(const LayoutSpec& spec);

// The children's boxes in the box available to the layout (frame included). Extra room goes to
// the weighted children by weight up to their maximum, the pixels left of the division one each
// to the first of them; without weighted children it is left around them by the alignment. When
// the box is too small, each child keeps its minimum and the result does not fit.
LayoutResult computeLayout(const LayoutSpec& spec, Box available);

} // namespace ui
