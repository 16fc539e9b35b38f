// The frame of an ordinary window: a one-pixel raised edge, the title bar (ground and title in
// the active or inactive pens) with the depth gadget at its right end, and borders of the title
// bar's ground with a recessed edge around the inside.

#include "DrawInfo.h"
#include "InputEngine.h"
#include "WindowState.h"

#include "platform/display/TextFont.h"

namespace ui::detail {

namespace {

// Distance from the window's left edge to the title text; drawTitle also counts it when it checks
// whether the text fits.
constexpr int TITLE_LEFT = 6;
constexpr int DEPTH_MARGIN = 4;

// Starts at the bottom-left corner and goes round clockwise, changing pens at the top right. The
// last stroke stops at minX + 1, so the bottom-left pixel keeps the first pen. Passing one pen
// twice gives a plain outline.
void box(display::RastPort& rp, int minX, int minY, int maxX, int maxY, int topLeftPen, int bottomRightPen)
{
    rp.setAPen(drawInfoPen(topLeftPen));
    rp.move(static_cast<int16_t>(minX), static_cast<int16_t>(maxY));
    rp.draw(static_cast<int16_t>(minX), static_cast<int16_t>(minY));
    rp.draw(static_cast<int16_t>(maxX), static_cast<int16_t>(minY));
    rp.setAPen(drawInfoPen(bottomRightPen));
    rp.draw(static_cast<int16_t>(maxX), static_cast<int16_t>(maxY));
    rp.draw(static_cast<int16_t>(minX + 1), static_cast<int16_t>(maxY));
}

// Both corners are inclusive, which is why callers pass width - 1 and height - 1.
void fill(display::RastPort& rp, int pen, int minX, int minY, int maxX, int maxY)
{
    rp.setAPen(drawInfoPen(pen));
    rp.rectFill(static_cast<int16_t>(minX), static_cast<int16_t>(minY), static_cast<int16_t>(maxX),
        static_cast<int16_t>(maxY));
}

// Two overlapping squares: the one behind in outline, the one in front filled.
void drawDepthGadget(display::RastPort& rp, const display::Bounds& area, int groundPen)
{
    fill(rp, groundPen, area.minX, area.minY, area.maxX, area.maxY);
    box(rp, area.minX, area.minY, area.maxX, area.maxY, SHINEPEN, SHADOWPEN);
    // With a 20-pixel gadget, size is 19 / 2 = 9: the back square covers 4 to 13 and the front
    // one, moved by 9 / 2 = 4, covers 8 to 17. The front is filled later so that it hides the
    // overlapped corner of the back outline.
    const int size = (area.maxX - area.minX) / 2;
    const int left = area.minX + DEPTH_MARGIN;
    const int top = area.minY + DEPTH_MARGIN;
    box(rp, left, top, left + size, top + size, SHADOWPEN, SHADOWPEN);
    const int front = size / 2;
    fill(rp, SHINEPEN, left + front, top + front, left + front + size, top + front + size);
    box(rp, left + front, top + front, left + front + size, top + front + size, SHADOWPEN, SHADOWPEN);
}

void drawTitle(WindowState& window, int textPen, int rightLimit)
{
    display::RastPort& rp = window.rastPort;
    display::TextFont* font = rp.font();
    if (!font || !window.record.Title)
        return;
    const std::string& title = window.title;
    uint32_t count = static_cast<uint32_t>(title.size());
    // Drops characters from the end until the text stops at or before rightLimit; a very narrow
    // window ends with count 0 and no text.
    while (count > 0 && TITLE_LEFT + rp.textLength(title.data(), count) > rightLimit)
        --count;
    // JAM1 sets just the pixels of the letters, so the title bar's ground stays visible between
    // them.
    rp.setABPenDrMd(drawInfoPen(textPen), 0, display::JAM1);
    const int top = (window.record.BorderTop - font->ySize()) / 2;
    rp.move(TITLE_LEFT, static_cast<int16_t>(top + font->baseline()));
    rp.text(title.data(), count);
}

} // namespace

// A square as wide as the title bar is high: Width 200 and BorderTop 20 give x 180 to 199 and y 0
// to 19. Drawing and the drag bar both take the area from here, so they agree.
display::Bounds depthGadgetArea(const WindowState& window) noexcept
{
    const Window& record = window.record;
    if (!window.hasFrame() || !(record.Flags & WFLG_DEPTHGADGET))
        return {};
    const int size = record.BorderTop;
    return {record.Width - size, 0, record.Width - 1, size - 1};
}

display::Bounds dragBarArea(const WindowState& window) noexcept
{
    const Window& record = window.record;
    if (!window.hasFrame() || !(record.Flags & WFLG_DRAGBAR))
        return {};
    // The drag bar stops one pixel before the depth gadget, so the two areas do not overlap;
    // without a gadget it runs to the right edge.
    const display::Bounds depth = depthGadgetArea(window);
    return {0, 0, (depth.isEmpty() ? record.Width : depth.minX) - 1, record.BorderTop - 1};
}

void drawWindowFrame(WindowState& window)
{
    if (!window.hasFrame())
        return;
    display::RastPort& rp = window.rastPort;
    const Window& record = window.record;
    const bool active = record.Flags & WFLG_WINDOWACTIVE;
    const int ground = active ? FILLPEN : BACKGROUNDPEN;
    const int right = record.Width - 1;
    const int bottom = record.Height - 1;
    // The four fills meet without overlapping and leave the window's contents alone: the side
    // borders start below the title bar, and the bottom one runs between them.
    fill(rp, ground, 0, 0, right, record.BorderTop - 1);
    fill(rp, ground, 0, record.BorderTop, record.BorderLeft - 1, bottom);
    fill(rp, ground, record.Width - record.BorderRight, record.BorderTop, right, bottom);
    fill(rp, ground, record.BorderLeft, record.Height - record.BorderBottom, right - record.BorderRight, bottom);
    // The edges go over the fills, so they must come after them. The inner box swaps the two pens,
    // which makes it look recessed, and lies on the border pixels next to the contents.
    box(rp, 0, 0, right, bottom, SHINEPEN, SHADOWPEN);
    box(rp, record.BorderLeft - 1, record.BorderTop - 1, record.Width - record.BorderRight,
        record.Height - record.BorderBottom, SHADOWPEN, SHINEPEN);
    const display::Bounds depth = depthGadgetArea(window);
    drawTitle(window, active ? FILLTEXTPEN : TEXTPEN, depth.isEmpty() ? right : depth.minX - 1);
    if (!depth.isEmpty())
        drawDepthGadget(rp, depth, ground);
    // The RastPort belongs to the window and outlives this call, so it is left with the text pen
    // instead of the last pen of the frame.
    rp.setAPen(drawInfoPen(TEXTPEN));
}

} // namespace ui::detail
