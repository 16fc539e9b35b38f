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
    Size size = getSize();
    size.limitTo(offscreen.getSize());
    display::BlitArgs args;
    args.source = offscreen.getBitMap();
    args.destRastPort = m_rastPort;
    args.destX = m_rectangle.left;
    args.destY = m_rectangle.top;
    args.width = static_cast<int32_t>(size.width);
    args.height = static_cast<int32_t>(size.height);
    // The picture is often drawn again with little changed: only that part goes to the screen.
    args.changesOnly = true;
    display::bltBitMap(args);
}
