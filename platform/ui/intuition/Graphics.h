#pragma once

// The pen and disk-font calls of the program, through the door of the object layer, so that a
// call recorder sees them and a fault plan can refuse them ("obtainBestPen", "releasePen",
// "openDiskFont", "closeFont"). A recorded releasePen carries its pen as the attribute, an
// openDiskFont the font's name as the class name.

#include <cstdint>

namespace display {
class ColorMap;
class TextFont;
struct TextAttr;
} // namespace display

namespace ui {

// A shared pen of exactly this colour (32-bit left-justified guns); -1 when none is left.
int obtainBestPen(display::ColorMap& colorMap, uint32_t red, uint32_t green, uint32_t blue) noexcept;
// Gives back one use of an obtained pen.
void releasePen(display::ColorMap& colorMap, int pen) noexcept;
// The opened font, or null when it cannot be opened.
display::TextFont* openDiskFont(const display::TextAttr& attr);
// Gives back one opening; null is ignored.
void closeFont(display::TextFont* font) noexcept;

} // namespace ui
