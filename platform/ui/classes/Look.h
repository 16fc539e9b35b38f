#pragma once

// The look the classes share: which pen each part is drawn in, the bevels and the room they take,
// and the fonts texts are measured and drawn in.

#include "ComputeLayout.h"

#include <cstdint>

namespace display {
struct RastPort;
struct TextAttr;
class TextFont;
} // namespace display

namespace ui {

struct DrawInfo;
struct GadgetInfo;

// Bevel styles.
constexpr uint32_t BVS_THIN = 0;       // 1 px raised
constexpr uint32_t BVS_BUTTON = 1;     // 2 px raised, recessed while pressed
constexpr uint32_t BVS_GROUP = 2;      // an etched frame, the caption in its top edge
constexpr uint32_t BVS_FIELD = 3;      // 2 px recessed
constexpr uint32_t BVS_NONE = 4;
constexpr uint32_t BVS_SBAR_HORIZ = 6; // a bar across
constexpr uint32_t BVS_SBAR_VERT = 7;  // a bar upright
constexpr uint32_t BVS_PANEL = 14;     // 1 px recessed with 2 px padding

// Room between neighbours, and around the children when asked for.
constexpr int32_t SPACE_INNER = 4;
constexpr int32_t SPACE_OUTER = 4;
// Inside a button's bevel.
constexpr int32_t BUTTON_PADDING_X = 6;
constexpr int32_t BUTTON_PADDING_Y = 3;
constexpr int32_t GLYPH_SIZE = 10;
// The thickness of a bar.
constexpr int32_t BAR_THICKNESS = 2;

// The screen pen of a draw-info index, from the draw info when there is one.
uint16_t lookPen(const DrawInfo* drawInfo, int index) noexcept;
// The draw info of a gadget method, or null.
const DrawInfo* drawInfoOf(const GadgetInfo* info) noexcept;

// The room the bevel takes on each side (its padding included).
Insets bevelInsets(uint32_t style) noexcept;
// Draws the bevel around the box; recessed swaps its light and shadow. Bars are drawn across
// the middle of the box.
void drawBevel(display::RastPort& rastPort, const DrawInfo* drawInfo, const Box& box, uint32_t style,
               bool recessed) noexcept;
// Fills the box in the pen.
void fillBox(display::RastPort& rastPort, uint16_t pen, const Box& box) noexcept;
// Lays the ghost pattern in the BLOCK pen over the box (what is disabled).
void ghostBox(display::RastPort& rastPort, const DrawInfo* drawInfo, const Box& box) noexcept;

// A font kept open by an object: the one asked for, or DejaVu Sans 14 until one is.
class LookFont {
public:
    LookFont() = default;
    ~LookFont();
    LookFont(const LookFont&) = delete;
    LookFont& operator=(const LookFont&) = delete;

    // The font of the attributes from now on; null: the default. Keeps the old one when the new
    // one cannot be opened.
    void set(const display::TextAttr* attr);
    const display::TextAttr* attr() const noexcept { return m_attr; }
    // Null only when no font at all can be opened.
    display::TextFont* font();

private:
    const display::TextAttr* m_attr = nullptr;
    display::TextFont* m_font = nullptr;
};

// The width of the text in the font; 0 without one.
int32_t textWidth(display::TextFont* font, const char* text, uint32_t length) noexcept;
// Draws the text with its line box's top left corner at (x, y), in the pen, over what is there.
void drawText(display::RastPort& rastPort, display::TextFont* font, uint16_t pen, int32_t x, int32_t y,
              const char* text, uint32_t length) noexcept;

} // namespace ui
