/*
 * Copies an off-screen picture into a gadget's box, clipped to what both hold. Both blit forms
 * take the shown part in the picture's own coordinates and pass pieces of it to blitPart, which
 * shifts each by the box's corner and issues the copy.
 */
#include "gui/toolkit/RenderArea.h"

#include "gui/toolkit/OffscreenBitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/RastPort.h"

RenderArea::RenderArea(ui::RastPort* rastPort, const ui::IBox& box) noexcept
    : m_rastPort(rastPort)
    , m_bitMap(rastPort ? rastPort->bitMap : nullptr)
{
    m_rectangle.set(box.Left, box.Top, box.Width, box.Height);
}

Size RenderArea::getSize() const noexcept
{
    return Size(static_cast<uint32_t>(m_rectangle.right - m_rectangle.left + 1),
        static_cast<uint32_t>(m_rectangle.bottom - m_rectangle.top + 1));
}

void RenderArea::blit(const OffscreenBitMap& offscreen) const noexcept
{
    blitPart(offscreen, shownPart(offscreen));
}

void RenderArea::blit(const OffscreenBitMap& offscreen, std::span<const display::Bounds> areas) const noexcept
{
    const display::Bounds shown = shownPart(offscreen);
    // The cut to the shown part keeps an area from writing outside the box; blitPart skips an
    // empty result.
    for (const display::Bounds& area : areas)
        blitPart(offscreen, area.intersection(shown));
}

void RenderArea::blitPart(const OffscreenBitMap& offscreen, const display::Bounds& part) const noexcept
{
    if (part.isEmpty())
        return;
    display::BlitArgs args;
    args.source = offscreen.getBitMap();
    args.srcX = part.minX;
    args.srcY = part.minY;
    args.destRastPort = m_rastPort;
    // Columns 4 to 9 of the picture in a box with left 100 land at 104, and 9 - 4 + 1 = 6 of them
    // are copied.
    args.destX = m_rectangle.left + part.minX;
    args.destY = m_rectangle.top + part.minY;
    args.width = part.maxX - part.minX + 1;
    args.height = part.maxY - part.minY + 1;
    // The picture is often drawn again with little changed: only that part goes to the screen.
    args.changesOnly = true;
    display::bltBitMap(args);
}

display::Bounds RenderArea::shownPart(const OffscreenBitMap& offscreen) const noexcept
{
    Size size = getSize();
    size.limitTo(offscreen.getSize());
    // A 64 x 32 picture in a 50 x 40 box gives 0,0 to 49,31.
    return {0, 0, static_cast<int>(size.width) - 1, static_cast<int>(size.height) - 1};
}
