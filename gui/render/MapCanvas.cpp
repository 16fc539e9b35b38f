/*
 * Paints the territory layer into one off-screen picture by two routes: AGG rasterizes fills,
 * borders and discs straight into the pixel memory, while the RastPort draws background and text
 * through the layer. The layer's clip is the shared limit for both. Transform and clip must be set
 * before addPath, which tests each polygon against them and keeps what may show; fillPaths and
 * strokeBorders then work from the colours and paths collected since clearPaths. Fills, borders
 * and capitals are skipped unless the picture is in A8R8G8B8.
 */
#include "gui/render/MapCanvas.h"

#include "gui/render/AggColor.h"
#include "gui/render/BadgeDisc.h"
#include "gui/render/LabelLayout.h"
#include "gui/render/PictureBlit.h"
#include "gui/render/PixelBox.h"
#include "gui/render/RastPortCoordinate.h"
#include "gui/render/RowBand.h"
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
#include <iterator>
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
    // The RastPort and m_buffer both point into m_picture, which is therefore never replaced
    // during the canvas's life.
    m_rastPort.layer = m_layer.get();
    m_rastPort.bitMap = m_picture->getBitMap();
    m_buffer.attach(m_picture->getMemory(), size.width, size.height, m_picture->getBytesPerRow());
}

MapCanvas::~MapCanvas() = default;

void MapCanvas::setTransform(const MapTransform& transform) noexcept
{
    // m_transformed reads this matrix while drawing, so paths already collected follow a new
    // transform, though their clip test was made with the old one.
    m_matrix = transform.getMatrix();
}

void MapCanvas::setClip(const std::optional<display::Bounds>& area) noexcept
{
    // Kept in the layer, so that RastPort drawing, confine and the missesClip tests all see the
    // same area.
    m_layer->clip = area;
}

bool MapCanvas::missesClip(const Box& box) const noexcept
{
    if (!m_layer->clip)
        return false;
    // All four corners are transformed, because a matrix that mirrors or rotates changes which
    // corner is the outermost.
    double xs[] = {box.left, box.right, box.left, box.right};
    double ys[] = {box.top, box.top, box.bottom, box.bottom};
    for (size_t i = 0; i < 4; ++i)
        m_matrix.transform(&xs[i], &ys[i]);
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [top, bottom] = std::minmax_element(std::begin(ys), std::end(ys));
    // A pixel more on each side for what is placed at whole pixels, truncated.
    return missesClip(*left - 1.0, *top - 1.0, *right + 1.0, *bottom + 1.0);
}

bool MapCanvas::missesClip(double x1, double y1, double x2, double y2) const noexcept
{
    const std::optional<display::Bounds>& clip = m_layer->clip;
    // With a clip starting at column 100, an area ending at 95 is left out (95 + 4 < 100), while
    // one ending at 96 is still drawn.
    return clip
        && (x2 + INK_MARGIN < clip->minX || x1 - INK_MARGIN > clip->maxX || y2 + INK_MARGIN < clip->minY
            || y1 - INK_MARGIN > clip->maxY);
}

std::pair<double, double> MapCanvas::clipRows() const noexcept
{
    if (const std::optional<display::Bounds>& clip = m_layer->clip)
        return {clip->minY - INK_MARGIN, clip->maxY + INK_MARGIN};
    return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
}

void MapCanvas::clear(const Color& colour) noexcept
{
    m_rastPort.setAPenColor(colour.getARGB());
    m_rastPort.setDrMd(display::JAM1);
    const Size& size = m_picture->getSize();
    // The corners are inclusive, so an 800 by 600 picture is filled up to 799, 599.
    m_rastPort.rectFill(0, 0, toCoordinate(int64_t{size.width} - 1), toCoordinate(int64_t{size.height} - 1));
}

void MapCanvas::clearPaths() noexcept
{
    m_paths.remove_all();
    m_fillColours.clear();
    m_lineColour.reset();
    m_pathStarts.clear();
}

void MapCanvas::addPath(Polygon2D& polygon, const Color& line, const Color& fill)
{
    // Taken before the clip test: otherwise a clip that no polygon touches would leave
    // strokeBorders without a colour, and borders inside it would not be painted again.
    if (!m_lineColour)
        m_lineColour = opaque(line);
    if (missesClip(polygon.getBounds()))
        return;
    // m_pathStarts and m_fillColours grow together; fillPaths relies on entry i of both belonging
    // to the same polygon.
    m_pathStarts.push_back(m_paths.start_new_path());
    m_fillColours.push_back(opaque(fill));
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
    // Coverage below 1.0 becomes zero and full coverage stays, so edge pixels that a polygon only
    // partly covers keep what was there before.
    rasterizer.gamma(agg::gamma_threshold(1.0));
    rasterizer.clip_box(0, 0, size.width - 1.0, size.height - 1.0);
    // The band closes each polygon with the edge it needs.
    rasterizer.auto_close(false);
    const auto [top, bottom] = clipRows();
    RowBand<decltype(m_transformed)> band(m_transformed, top, bottom);
    for (size_t i = 0; i < m_pathStarts.size(); ++i) {
        // Each polygon is rasterized alone because it has its own colour; without the reset the
        // earlier ones would be painted again in this colour.
        rasterizer.reset();
        rasterizer.add_path(band, m_pathStarts[i]);
        renderer.color(toRgba8(m_fillColours[i]));
        agg::render_scanlines(rasterizer, scanline, renderer);
    }
}

void MapCanvas::strokeBorders(const TerritoryOutlines::BorderLines& lines) noexcept
{
    if (!m_lineColour || lines.empty() || m_picture->getRGBFormat() != display::RGBFB_A8R8G8B8)
        return;
    const Size& size = m_picture->getSize();
    // The picture and one pixel around it, in map units.
    double x1 = -1.0, y1 = -1.0, x2 = size.width, y2 = size.height;
    // The picture's corners are taken back to map units because the lines are clipped there,
    // before the matrix is applied.
    agg::trans_affine inverse = m_matrix;
    inverse.invert();
    inverse.transform(&x1, &y1);
    inverse.transform(&x2, &y2);
    // A matrix that mirrors an axis swaps the corners' order, and the clip box needs the smaller
    // value first.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);

    display::PixFmt pixels(m_buffer);
    Renderer base(pixels);
    confine(base, *m_layer);
    SolidRenderer renderer(base);
    renderer.color(toRgba8(*m_lineColour));
    agg::scanline_p8 scanline;
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.clip_box(0, 0, size.width - 1.0, size.height - 1.0);
    // The stages run in this order: clip in map units, transform to pixels, limit to the clip's
    // rows, then stroke. The first line only serves to construct the chain, which is why an empty
    // list has to return earlier; the loop attaches each line in turn.
    agg::conv_clip_polyline<Polyline2D::VertexSource> clipped(lines.front()->getVertexSource());
    clipped.clip_box(x1, y1, x2, y2);
    agg::conv_transform<decltype(clipped)> transformed(clipped, m_matrix);
    const auto [top, bottom] = clipRows();
    RowBand<decltype(transformed)> band(transformed, top, bottom);
    agg::conv_stroke<decltype(band)> stroke(band);
    // The stroke comes after the transform, so the width is in pixels and borders stay equally
    // thick at every zoom.
    stroke.width(1.3);
    for (const auto& line : lines) {
        if (missesClip(line->getBounds()))
            continue;
        clipped.attach(line->getVertexSource());
        rasterizer.reset();
        rasterizer.add_path(stroke);
        agg::render_scanlines(rasterizer, scanline, renderer);
    }
}

bool MapCanvas::drawImage(PrivateImage& picture, const Box& box)
{
    const PixelBox pixels(m_matrix, box);
    const Size& size = picture.getBitMap()->getSize();
    // The picture's own pixel size is compared with the box under the current matrix, so the same
    // picture may fit under one transform and be refused under another.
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
    // The font must be set before measuring, since textLength and txHeight go by the RastPort's
    // current font.
    setText(colour, font);
    const std::vector<std::string_view> lines = LabelLayout::splitLines(text);
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const std::string_view line : lines)
        widths.push_back(m_rastPort.textLength(line.data(), static_cast<uint32_t>(line.size())));
    const auto corners = LabelLayout::place(widths, m_rastPort.txHeight(), PixelBox(m_matrix, box));
    // The whole block is refused rather than cut, so a label is never drawn with some of its lines
    // absent.
    if (!corners)
        return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Location& corner = (*corners)[i];
        // Text is placed by its baseline, not its top: a corner at y 50 with a baseline of 9 moves
        // to 59.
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
    const Location& centre = marker.centre();
    const double radius = marker.radius();
    // The text reaches about half its longer side from the centre, which is less than the radius,
    // so testing the disc's square covers the text too.
    if (m_picture->getRGBFormat() != display::RGBFB_A8R8G8B8
        || missesClip(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius))
        return;

    display::PixFmt pixels(m_buffer);
    Renderer base(pixels);
    confine(base, *m_layer);
    SolidRenderer renderer(base);
    agg::rgba disc = opaque(discColour);
    renderer.color(toRgba8(disc));
    agg::scanline_u8 scanline;
    agg::rasterizer_scanline_aa<> rasterizer;
    // The last argument is the number of steps, so the disc is really a polygon with ten sides.
    agg::ellipse shape(centre.x, centre.y, radius, radius, 10);
    rasterizer.add_path(shape);
    // The disc goes down before the text, which would otherwise be covered by it.
    agg::render_scanlines(rasterizer, scanline, renderer);

    const Location& corner = marker.textCorner();
    m_rastPort.move(toCoordinate(corner.x), toCoordinate(int64_t{corner.y} + m_rastPort.txBaseline()));
    m_rastPort.text(text.data(), count);
}
