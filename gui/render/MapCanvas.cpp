#include "gui/render/MapCanvas.h"

#include "gui/render/AggColor.h"
#include "gui/render/BadgeDisc.h"
#include "gui/render/LabelLayout.h"
#include "gui/render/PictureBlit.h"
#include "gui/render/PixelBox.h"
#include "gui/render/RastPortCoordinate.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/display/BitMap.h"
#include "platform/display/Layer.h"
#include "platform/display/PixFmt.h"

#include <agg_bounding_rect.h>
#include <agg_conv_clip_polyline.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_gamma_functions.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <limits>
#include <new>

namespace {

using Renderer = agg::renderer_base<display::PixFmt>;
using SolidRenderer = agg::renderer_scanline_aa_solid<Renderer>;

// How far past a path's own corners its pixels may reach: the antialiased edge and the
// stroke's width and mitred corners.
constexpr double INK_MARGIN = 4.0;

agg::rgba opaque(const Color& colour) noexcept
{
    return agg::rgba(colour.getRed(), colour.getGreen(), colour.getBlue(), 1.0);
}

// The renderer keeps to the layer's clip, when it has one.
void confine(Renderer& base, const display::Layer& layer) noexcept
{
    if (layer.clip)
        base.clip_box(layer.clip->minX, layer.clip->minY, layer.clip->maxX, layer.clip->maxY);
}

} // namespace

MapCanvas::MapCanvas(const RenderArea& area)
    : m_picture(std::make_unique<ImageBitMap>(area.getSize()))
    , m_layerInfo(display::newLayerInfo())
{
    if (!m_layerInfo)
        throw std::bad_alloc();
    const Size& size = m_picture->getSize();
    m_layer = display::createLayer(*m_layerInfo, *m_picture->getBitMap(),
        display::Bounds{0, 0, static_cast<int>(size.width) - 1, static_cast<int>(size.height) - 1});
    if (!m_layer)
        throw std::bad_alloc();
    m_rastPort.layer = m_layer.get();
    m_rastPort.bitMap = m_picture->getBitMap();
    m_buffer.attach(m_picture->getMemory(), size.width, size.height, m_picture->getBytesPerRow());
}

MapCanvas::~MapCanvas() = default;

void MapCanvas::setTransform(const MapTransform& transform) noexcept
{
    m_matrix = transform.getMatrix();
}

void MapCanvas::setClip(const std::optional<display::Bounds>& area) noexcept
{
    m_layer->clip = area;
}

template <class VertexSource>
bool MapCanvas::missesClip(VertexSource& path, unsigned pathId) const noexcept
{
    const std::optional<display::Bounds>& clip = m_layer->clip;
    if (!clip)
        return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!agg::bounding_rect_single(path, pathId, &x1, &y1, &x2, &y2))
        return true;
    return x2 + INK_MARGIN < clip->minX || x1 - INK_MARGIN > clip->maxX || y2 + INK_MARGIN < clip->minY
        || y1 - INK_MARGIN > clip->maxY;
}

void MapCanvas::clear(const Color& colour) noexcept
{
    m_rastPort.setAPenColor(colour.getARGB());
    m_rastPort.setDrMd(display::JAM1);
    const Size& size = m_picture->getSize();
    m_rastPort.rectFill(0, 0, toCoordinate(int64_t{size.width} - 1), toCoordinate(int64_t{size.height} - 1));
}

void MapCanvas::clearPaths() noexcept
{
    m_paths.remove_all();
    m_fillColours.clear();
    m_lineColours.clear();
    m_pathStarts.clear();
}

void MapCanvas::addPath(Polygon2D& polygon, const Color& line, const Color& fill)
{
    m_pathStarts.push_back(m_paths.start_new_path());
    m_fillColours.push_back(opaque(fill));
    m_lineColours.push_back(opaque(line));
    m_paths.concat_path(polygon.getVertexSource());
}

void MapCanvas::fillPaths() noexcept
{
    if (m_picture->getRGBFormat() != display::RGBFB_A8R8G8B8)
        return;
    const Size& size = m_picture->getSize();
    display::PixFmt pixels(m_buffer);
    Renderer base(pixels);
    confine(base, *m_layer);
    SolidRenderer renderer(base);
    agg::scanline_p8 scanline;
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.gamma(agg::gamma_threshold(1.0));
    rasterizer.clip_box(0, 0, size.width - 1.0, size.height - 1.0);
    for (size_t i = 0; i < m_pathStarts.size(); ++i) {
        if (missesClip(m_transformed, m_pathStarts[i]))
            continue;
        rasterizer.reset();
        rasterizer.add_path(m_transformed, m_pathStarts[i]);
        renderer.color(toRgba8(m_fillColours[i]));
        agg::render_scanlines(rasterizer, scanline, renderer);
    }
}

void MapCanvas::strokeBorders(const TerritoryOutlines::BorderLines& lines) noexcept
{
    if (m_lineColours.empty() || m_picture->getRGBFormat() != display::RGBFB_A8R8G8B8)
        return;
    const Size& size = m_picture->getSize();
    // The picture and one pixel around it, in map units.
    double x1 = -1.0, y1 = -1.0, x2 = size.width, y2 = size.height;
    agg::trans_affine inverse = m_matrix;
    inverse.invert();
    inverse.transform(&x1, &y1);
    inverse.transform(&x2, &y2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);

    display::PixFmt pixels(m_buffer);
    Renderer base(pixels);
    confine(base, *m_layer);
    SolidRenderer renderer(base);
    renderer.color(toRgba8(m_lineColours.front()));
    agg::scanline_p8 scanline;
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.clip_box(0, 0, size.width - 1.0, size.height - 1.0);
    for (const auto& line : lines) {
        agg::conv_clip_polyline<Polyline2D::VertexSource> clipped(line->getVertexSource());
        clipped.clip_box(x1, y1, x2, y2);
        agg::conv_transform<decltype(clipped)> transformed(clipped, m_matrix);
        if (missesClip(transformed, 0))
            continue;
        agg::conv_stroke<decltype(transformed)> stroke(transformed);
        stroke.width(1.3);
        rasterizer.reset();
        rasterizer.add_path(stroke);
        agg::render_scanlines(rasterizer, scanline, renderer);
    }
}

bool MapCanvas::drawImage(PrivateImage& picture, const Box& box)
{
    const PixelBox pixels(m_matrix, box);
    const Size& size = picture.getBitMap()->getSize();
    if (!pixels.fits(size))
        return false;
    blitPicture(picture, m_rastPort, Location(pixels.left(), pixels.top()));
    return true;
}

void MapCanvas::setText(const Color& colour, const Font& font) noexcept
{
    m_rastPort.setAPenColor(colour.getARGB());
    m_rastPort.setDrMd(display::JAM1);
    m_rastPort.setFont(font.getTextFont());
}

bool MapCanvas::drawLabel(const std::string& text, const Box& box, const Font& font, const Color& colour) noexcept
{
    setText(colour, font);
    const std::vector<std::string_view> lines = LabelLayout::splitLines(text);
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const std::string_view line : lines)
        widths.push_back(m_rastPort.textLength(line.data(), static_cast<uint32_t>(line.size())));
    const auto corners = LabelLayout::place(widths, m_rastPort.txHeight(), PixelBox(m_matrix, box));
    if (!corners)
        return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Location& corner = (*corners)[i];
        m_rastPort.move(toCoordinate(corner.x), toCoordinate(int64_t{corner.y} + m_rastPort.txBaseline()));
        m_rastPort.text(lines[i].data(), static_cast<uint32_t>(lines[i].size()));
    }
    return true;
}

void MapCanvas::drawCapital(const std::string& text, const Box& box, const Font& font, const Color& textColour,
    const Color& discColour) noexcept
{
    setText(textColour, font);
    const uint32_t count = static_cast<uint32_t>(text.size());
    const Size textSize(static_cast<uint32_t>(m_rastPort.textLength(text.data(), count)), m_rastPort.txHeight());
    const BadgeDisc marker(textSize, PixelBox(m_matrix, box));
    if (m_picture->getRGBFormat() != display::RGBFB_A8R8G8B8)
        return;

    display::PixFmt pixels(m_buffer);
    Renderer base(pixels);
    confine(base, *m_layer);
    SolidRenderer renderer(base);
    agg::rgba disc = opaque(discColour);
    renderer.color(toRgba8(disc));
    agg::scanline_u8 scanline;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::ellipse shape(marker.centre().x, marker.centre().y, marker.radius(), marker.radius(), 10);
    rasterizer.add_path(shape);
    agg::render_scanlines(rasterizer, scanline, renderer);

    const Location& corner = marker.textCorner();
    m_rastPort.move(toCoordinate(corner.x), toCoordinate(int64_t{corner.y} + m_rastPort.txBaseline()));
    m_rastPort.text(text.data(), count);
}
