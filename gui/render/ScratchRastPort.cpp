/*
 * Repaints a bitmap as a plain background with the registered lines over it. The constructor ties
 * a RastPort to the bitmap and addShape collects the lines; draw then fills the background through
 * the RastPort, locks the pixels and has agg draw each line straight into the buffer.
 */
#include "gui/render/ScratchRastPort.h"

#include "gui/render/AggColor.h"
#include "gui/render/BitMapBufferLock.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "gui/toolkit/Polyline2D.h"
#include "platform/display/BitMap.h"
#include "platform/display/PixFmt.h"

#include <agg_conv_clip_polyline.h>
#include <agg_conv_transform.h>
#include <agg_rasterizer_outline.h>
#include <agg_renderer_base.h>
#include <agg_renderer_primitives.h>

#include <algorithm>
#include <limits>

ScratchRastPort::ScratchRastPort(OffscreenBitMap& bitMap) noexcept
    : m_bitMap(bitMap)
{
    m_rastPort.bitMap = bitMap.getBitMap();
    m_rastPort.setAPen(0);
}

void ScratchRastPort::addShape(Polyline2D* line)
{
    m_lines.push_back(line);
}

void ScratchRastPort::draw(const MapTransform& transform) noexcept
{
    const Size& size = m_bitMap.getSize();
    // The corners are passed as 16-bit numbers, so the size is held to 32767 before the cast: a
    // width of 40000 is filled up to column 32766.
    constexpr uint32_t limit = std::numeric_limits<int16_t>::max();
    m_rastPort.rectFill(0, 0, static_cast<int16_t>(std::min(size.width, limit) - 1),
        static_cast<int16_t>(std::min(size.height, limit) - 1));
    // In any other format the bitmap keeps just the fill, without lines.
    if (m_bitMap.getRGBFormat() != display::RGBFB_A8R8G8B8)
        return;
    const BitMapBufferLock lock(m_bitMap, m_buffer);
    if (!lock.isLocked())
        return;
    display::PixFmt pixels(m_buffer);
    agg::renderer_base<display::PixFmt> base(pixels);
    agg::renderer_primitives<decltype(base)> primitives(base);
    primitives.line_color(toRgba8(m_lineColour));
    agg::rasterizer_outline<decltype(primitives)> outline(primitives);
    agg::trans_affine matrix = transform.getMatrix();
    for (Polyline2D* line : m_lines) {
        agg::conv_transform<Polyline2D::VertexSource> transformed(line->getVertexSource(), matrix);
        agg::conv_clip_polyline<decltype(transformed)> clipped(transformed);
        // The box reaches one pixel past the bitmap on each side, so cut ends fall outside the
        // picture, and far-off points are gone before agg turns coordinates into integers.
        clipped.clip_box(-1.0, -1.0, size.width, size.height);
        outline.add_path(clipped);
    }
}
