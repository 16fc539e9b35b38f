/*
 * Turns pens, bevel styles and fonts into the drawing calls that gadget classes share. Colours go
 * through lookPen, and bevels, fills and ghosting all end in line(), which limits coordinates to
 * 16 bits before they reach the RastPort. The room for a bevel and its drawing are separate
 * switches over the same styles, so a new style has to be added to both. Drawing leaves the
 * RastPort's A pen changed; text and ghosting put back the draw mode.
 */
#include "Look.h"

#include "platform/display/FontEngine.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/Messages.h"
#include "platform/ui/intuition/DrawInfo.h"

#include <algorithm>

namespace ui {
namespace {

// Two rows of 16 pixels with one pixel in four set, the second row shifted by two, so what lies
// beneath stays visible.
constexpr uint16_t GHOST_PATTERN[2] = {0x8888, 0x2222};
const display::TextAttr DEFAULT_FONT{"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED};

// Limits instead of truncating: 40000 becomes 32767, where a plain cast would wrap to -25536.
int16_t clip16(int32_t value)
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767));
}

// A line is a filled rectangle with both ends included, so it must be level or upright; a slanting
// pair of points fills the area between them.
void line(display::RastPort& rastPort, uint16_t pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    rastPort.setAPen(pen);
    rastPort.rectFill(clip16(x0), clip16(y0), clip16(x1), clip16(y1));
}

// A frame of one pixel: light on the top and left, dark on the bottom and right.
void frame(display::RastPort& rastPort, uint16_t light, uint16_t dark, const Box& box)
{
    const int32_t right = box.left + box.width - 1;
    const int32_t bottom = box.top + box.height - 1;
    // The light strokes stop one pixel short and the dark ones start one pixel late, so the top
    // right and bottom left corner pixels keep what was there.
    line(rastPort, light, box.left, box.top, right - 1, box.top);
    line(rastPort, light, box.left, box.top, box.left, bottom - 1);
    line(rastPort, dark, box.left + 1, bottom, right, bottom);
    line(rastPort, dark, right, box.top + 1, right, bottom);
}

Box shrunk(const Box& box, int32_t by)
{
    return {box.left + by, box.top + by, box.width - 2 * by, box.height - 2 * by};
}

} // namespace

uint16_t lookPen(const DrawInfo* drawInfo, int index) noexcept
{
    // An index past a short pen table falls back to the default pen too.
    if (drawInfo && drawInfo->dri_Pens && index >= 0 && index < drawInfo->dri_NumPens)
        return drawInfo->dri_Pens[index];
    return drawInfoPen(index);
}

const DrawInfo* drawInfoOf(const GadgetInfo* info) noexcept
{
    return info ? info->gi_DrInfo : nullptr;
}

Insets bevelInsets(uint32_t style) noexcept
{
    switch (style) {
    case BVS_THIN:
        return {1, 1, 1, 1};
    case BVS_BUTTON:
    case BVS_FIELD:
        return {2, 2, 2, 2};
    case BVS_GROUP:
        return {6, 6, 6, 6};
    case BVS_PANEL:
        return {3, 3, 3, 3};
    default:
        return {};
    }
}

void drawBevel(display::RastPort& rastPort, const DrawInfo* drawInfo, const Box& box, uint32_t style,
               bool recessed) noexcept
{
    if (box.width < 2 || box.height < 2)
        return;
    const uint16_t shine = lookPen(drawInfo, SHINEPEN);
    const uint16_t shadow = lookPen(drawInfo, SHADOWPEN);
    const uint16_t light = recessed ? shadow : shine;
    const uint16_t dark = recessed ? shine : shadow;
    switch (style) {
    case BVS_THIN:
        frame(rastPort, light, dark, box);
        break;
    case BVS_BUTTON:
        frame(rastPort, light, dark, box);
        frame(rastPort, light, dark, shrunk(box, 1));
        break;
    case BVS_FIELD:
        // Light and dark change places here, so a field looks sunk while recessed is false.
        frame(rastPort, dark, light, box);
        frame(rastPort, dark, light, shrunk(box, 1));
        break;
    case BVS_GROUP:
        frame(rastPort, shadow, shine, box);
        frame(rastPort, shine, shadow, shrunk(box, 1));
        break;
    case BVS_PANEL:
        frame(rastPort, dark, light, box);
        break;
    // A bar runs along its box's longer side, as its layout stood it (BevelImage.cpp).
    case BVS_SBAR_VERT:
    case BVS_SBAR_HORIZ:
        if (box.height >= box.width) {
            // In a box 10 wide and 40 high the shadow takes column 4 and the shine column 5.
            const int32_t x = box.left + (box.width - BAR_THICKNESS) / 2;
            line(rastPort, shadow, x, box.top, x, box.top + box.height - 1);
            line(rastPort, shine, x + 1, box.top, x + 1, box.top + box.height - 1);
        } else {
            const int32_t y = box.top + (box.height - BAR_THICKNESS) / 2;
            line(rastPort, shadow, box.left, y, box.left + box.width - 1, y);
            line(rastPort, shine, box.left, y + 1, box.left + box.width - 1, y + 1);
        }
        break;
    default:
        break;
    }
}

void fillBox(display::RastPort& rastPort, uint16_t pen, const Box& box) noexcept
{
    if (box.width > 0 && box.height > 0)
        line(rastPort, pen, box.left, box.top, box.left + box.width - 1, box.top + box.height - 1);
}

void ghostBox(display::RastPort& rastPort, const DrawInfo* drawInfo, const Box& box) noexcept
{
    const uint8_t mode = rastPort.drawMode();
    rastPort.setDrMd(display::JAM1);
    rastPort.setAfPt(GHOST_PATTERN, 1);
    fillBox(rastPort, lookPen(drawInfo, BLOCKPEN), box);
    // Without this reset, later fills in the same RastPort would be dotted as well.
    rastPort.setAfPt(nullptr, 0);
    rastPort.setDrMd(mode);
}

LookFont::~LookFont()
{
    display::closeFont(m_font);
}

void LookFont::set(const display::TextAttr* attr)
{
    // The new font is opened before the old one is closed, so a failure leaves both m_font and
    // m_attr as they were.
    display::TextFont* opened = display::openDiskFont(attr ? *attr : DEFAULT_FONT);
    if (!opened)
        return;
    display::closeFont(m_font);
    m_font = opened;
    m_attr = attr;
}

display::TextFont* LookFont::font()
{
    if (!m_font)
        m_font = display::openDiskFont(DEFAULT_FONT);
    return m_font;
}

int32_t textWidth(display::TextFont* font, const char* text, uint32_t length) noexcept
{
    return font && text ? font->textLength(text, length) : 0;
}

void drawText(display::RastPort& rastPort, display::TextFont* font, uint16_t pen, int32_t x, int32_t y,
              const char* text, uint32_t length) noexcept
{
    if (!font || !text || length == 0)
        return;
    display::TextFont* before = rastPort.font();
    const uint8_t mode = rastPort.drawMode();
    rastPort.setFont(font);
    rastPort.setDrMd(display::JAM1);
    rastPort.setAPen(pen);
    // Text is placed on its baseline, but y is the top of the line box: top 20 with a baseline of
    // 11 gives 31.
    rastPort.move(clip16(x), clip16(y + font->baseline()));
    rastPort.text(text, length);
    rastPort.setDrMd(mode);
    rastPort.setFont(before);
}

} // namespace ui
