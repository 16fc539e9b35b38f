/*
 * Turns each drawing call into an OverlayOp that paint can run more than once. Outside a frame,
 * take paints the step and notes its area in m_drawn; between beginFrame and showFrame it only
 * queues it. showFrame matches the queue against the steps shown last and repaints the areas that
 * differ, or copies the picture and paints every step. Painting goes through the rast port or
 * through AGG on the locked pixels, and both tell noteDrawn what they covered. takeChanges hands
 * the caller the areas gathered this way.
 */
#include "gui/render/OverlayCanvas.h"

#include "gui/render/AggColor.h"
#include "gui/render/BitMapBufferLock.h"
#include "gui/render/MoveHandleShape.h"
#include "gui/render/PictureBlit.h"
#include "gui/render/RastPortCoordinate.h"
#include "gui/render/SequenceMatch.h"
#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/Layer.h"
#include "platform/display/PixFmt.h"

#include <agg_arrowhead.h>
#include <agg_conv_curve.h>
#include <agg_conv_dash.h>
#include <agg_conv_marker.h>
#include <agg_conv_smooth_poly1.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_ellipse.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_vcgen_markers_term.h>

#include <algorithm>
#include <limits>
#include <new>

namespace {

using Renderer = agg::renderer_base<display::PixFmt>;
using SolidRenderer = agg::renderer_scanline_aa_solid<Renderer>;
using Rasterizer = agg::rasterizer_scanline_aa<>;

constexpr double MOVE_ALPHA = 0.65;
constexpr double BATTLE_SITE_ALPHA = 0.95;
// Strokes are made after the map matrix is applied, so this is in pixels at whatever scale; the
// battle site rings use the same width.
constexpr double ARROW_WIDTH = 5.75;
// Both the length of the head and the length cut from the body, so the two meet: a path 50 pixels
// long gets 40 of body and 10 of head.
constexpr double ARROW_HEAD = 10.0;

agg::rgba withAlpha(const Color& colour, double alpha) noexcept
{
    return agg::rgba(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

// Of a rasterizer or of the spans it left.
template <class Spans>
void render(Spans& rasterizer, agg::rendering_buffer& buffer, const agg::rgba8& colour, const display::Bounds* clip) noexcept
{
    display::PixFmt pixels(buffer);
    Renderer base(pixels);
    // The bounds are inclusive. With a clip, a step drawn again for one area changes no pixel
    // outside it.
    if (clip)
        base.clip_box(clip->minX, clip->minY, clip->maxX, clip->maxY);
    SolidRenderer renderer(base);
    renderer.color(colour);
    agg::scanline_u8 scanline;
    agg::render_scanlines(rasterizer, scanline, renderer);
}

// The body of a move, shortened by the arrowhead, and the arrowhead at its end.
template <class Body>
void addArrow(Rasterizer& rasterizer, Body& body, agg::vcgen_markers_term& markers)
{
    // The body must be added first: AGG fills the markers with the path's ends while it reads the
    // body's source, and an arrow added before that would find none.
    rasterizer.add_path(body);
    agg::arrowhead head;
    // The tip lies on the uncut end of the path, the base 10 pixels back and 5 to each side.
    head.head(0.0, ARROW_HEAD, ARROW_HEAD / 2.0, 0.0);
    head.no_tail();
    agg::conv_marker<agg::vcgen_markers_term, agg::arrowhead> arrow(markers, head);
    rasterizer.add_path(arrow);
}

} // namespace

// While it lives, what is drawn is noted in the bounds given, and kept within the clip.
class OverlayCanvas::DrawingScope {
public:
    DrawingScope(OverlayCanvas& canvas, display::Bounds& noted, const display::Bounds* clip) noexcept
        : m_canvas(canvas)
    {
        // Only addresses are kept, so the bounds and the clip must outlive the scope.
        canvas.m_covering = &noted;
        canvas.m_clip = clip;
        if (clip)
            canvas.m_layer->clip = *clip;
    }
    ~DrawingScope()
    {
        // The targets go back to null, not to earlier values, so scopes must not be nested. This
        // also runs when painting throws, and later drawing is then not noted in bounds that are
        // gone.
        m_canvas.m_covering = nullptr;
        m_canvas.m_clip = nullptr;
        m_canvas.m_layer->clip.reset();
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    OverlayCanvas& m_canvas;
};

OverlayCanvas::OverlayCanvas(const RenderArea& area)
    : m_bitMap(std::make_unique<OffscreenBitMap>(area.getBitMap(), area.getSize()))
    , m_layerInfo(display::newLayerInfo())
{
    if (!m_layerInfo)
        throw std::bad_alloc();
    const Size& size = m_bitMap->getSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // Bounds include their last column and row: a bitmap 640 pixels wide ends at column 639.
    m_layer = display::createLayer(*m_layerInfo, *m_bitMap->getBitMap(), display::Bounds{0, 0, width - 1, height - 1});
    m_areaBuffer.reset(new (std::nothrow) uint8_t[500]());
    m_plane = display::allocRaster(width, height);
    if (!m_layer || !m_areaBuffer || !m_plane)
        throw std::bad_alloc();
    // One bit per pixel, each row rounded up to whole 16-bit words: a width of 100 gives (115 >>
    // 3) & 0xFFFE = 14 bytes a row.
    display::initTmpRas(m_tmpRas, m_plane.get(), static_cast<uint32_t>(height) * (((size.width + 15) >> 3) & 0xFFFE));
    display::initArea(m_areaInfo, m_areaBuffer.get(), 100);
    // Drawing through the rast port reports its pixels by this callback. AGG writes past the
    // layer, so the steps that use it call noteCovered themselves.
    m_layer->drawn = &OverlayCanvas::noteLayerDrawn;
    m_layer->drawnContext = this;
    m_rastPort.layer = m_layer.get();
    m_rastPort.bitMap = m_bitMap->getBitMap();
    m_rastPort.tmpRas = &m_tmpRas;
    m_rastPort.areaInfo = &m_areaInfo;
    m_rastPort.setABPenDrMd(0, 0, display::JAM1);
    m_frame.set(0, 0, width, height);
    // Room for one entry above the limit: noteDrawn is noexcept and adds none beyond 513, so its
    // push_back never has to allocate.
    m_drawn.reserve(MAX_DRAWN + 1);
}

OverlayCanvas::~OverlayCanvas() = default;

void OverlayCanvas::setTransform(const MapTransform& transform) noexcept
{
    m_matrix = transform.getMatrix();
}

OffscreenBitMap& OverlayCanvas::getScratchBitMap() noexcept
{
    m_copyOf = nullptr;
    // What the caller writes there reaches no noteDrawn, so the next takeChanges has to answer
    // that anything may differ.
    m_changedAll = true;
    return *m_bitMap;
}

void OverlayCanvas::blitBitMap(const ImageBitMap& picture) noexcept
{
    copyPicture(picture, {0, 0, m_frame.getWidth() - 1, m_frame.getHeight() - 1});
    m_copyOf = picture.getBitMap();
    // The copy wiped out the steps shown before, so no later frame may match against them; the
    // single areas no longer matter once everything counts as changed.
    m_drawn.clear();
    m_shownSteps.clear();
    m_shownKnown = false;
    m_changedAll = true;
}

void OverlayCanvas::beginFrame() noexcept
{
    m_framing = true;
    m_frameSteps.clear();
}

void OverlayCanvas::showFrame(const ImageBitMap& picture, const std::optional<display::Bounds>& repainted, bool paintedWhole)
{
    m_framing = false;
    // Painting steps changes the rast port's font and pen. The caller's font is saved here and put
    // back at the end, because textSize measures with it.
    display::TextFont* const font = m_rastPort.font();
    std::vector<OverlayOp> steps;
    steps.swap(m_frameSteps);
    // The picture is recognised by its bitmap's address alone, so pixels changed in place must be
    // announced through repainted or paintedWhole.
    const bool known = !paintedWhole && m_shownKnown && m_copyOf == picture.getBitMap();
    // A frame left half drawn shows no known frame.
    m_shownKnown = false;
    // When showChanges gives up it may already have drawn new steps; the whole copy wipes them out
    // before every step is drawn in order.
    if (!known || !showChanges(steps, picture, repainted)) {
        blitBitMap(picture);
        for (OverlayOp& step : steps)
            draw(step);
    }
    // The last frame's vector takes the next frame's steps.
    steps.swap(m_shownSteps);
    steps.clear();
    steps.swap(m_frameSteps);
    m_shownKnown = true;
    m_rastPort.setAPen(m_pen);
    m_rastPort.setFont(font);
}

namespace {

void addArea(std::vector<display::Bounds>& areas, const display::Bounds& area)
{
    if (!area.isEmpty())
        areas.push_back(area);
}

// Adds the part of the area that no area of the list holds yet, as areas apart from them all, so
// that no pixel is drawn twice over.
void addApart(std::vector<display::Bounds>& areas, const display::Bounds& area)
{
    // Starts with the whole area and cuts each held one out of what is left: with columns 0 to 9
    // held, an area over columns 5 to 14 of the same rows adds only 10 to 14.
    std::vector<display::Bounds> parts;
    addArea(parts, area);
    for (const display::Bounds& held : areas) {
        std::vector<display::Bounds> outside;
        for (const display::Bounds& part : parts)
            display::forEachPartOutside(part, held, [&outside](const display::Bounds& piece) { outside.push_back(piece); });
        parts = std::move(outside);
        if (parts.empty())
            return;
    }
    areas.insert(areas.end(), parts.begin(), parts.end());
}

} // namespace

// A pixel whose steps are all kept, in the same order, over an unchanged picture, keeps its
// value; a step that came stays drawn as it was first drawn, over the last frame, where it lies
// after every kept step that reaches it. Elsewhere, where a step went, where one came under a
// kept one and in the area repainted, the picture is copied back and every step that reaches
// there drawn again in its order, only there.
bool OverlayCanvas::showChanges(std::vector<OverlayOp>& steps, const ImageBitMap& picture, const std::optional<display::Bounds>& repainted)
{
    // Gives, for each new step, the index of the equal step shown last, or NO_MATCH. If A, B, C
    // were shown and A, C, D come now, A and C are kept, B went and D came: D is drawn at once,
    // then B's area is copied back and A, C and D are drawn again where they reach it.
    const std::optional<std::vector<size_t>> kept = matchSequences(
        m_shownSteps.size(), steps.size(), [&](size_t was, size_t is) { return m_shownSteps[was].drawsAs(steps[is]); },
        MAX_EDITS);
    if (!kept)
        return false;
    std::vector<display::Bounds> changed;
    if (repainted)
        addApart(changed, *repainted);
    std::vector<bool> stays(m_shownSteps.size()), came(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        if (const size_t was = (*kept)[i]; was != NO_MATCH) {
            stays[was] = true;
            // A kept step is not painted again, so its area must be carried over; a later frame
            // needs it when the step goes.
            steps[i].covered = m_shownSteps[was].covered;
        } else {
            // Drawing is also how the covered area is learned, and the loops below need it. The
            // step lands on the last frame's pixels; places where that gives a wrong result are
            // rebuilt afterwards.
            draw(steps[i]);
            came[i] = true;
        }
    }
    // A step that went is found by the pixels it covered last time. The loop ends early once the
    // list passes MAX_DRAWN, as the whole frame is then drawn anyway.
    for (size_t i = 0; i < m_shownSteps.size() && changed.size() <= MAX_DRAWN; ++i)
        if (!stays[i])
            addApart(changed, m_shownSteps[i].covered);
    // If A, C were shown and A, D, C come now, D has just been drawn over C. Where the two meet,
    // D's area is rebuilt in the order A, D, C.
    for (size_t i = 0; i < steps.size() && changed.size() <= MAX_DRAWN; ++i)
        if (came[i] && keptStepOver(steps, i, came))
            addApart(changed, steps[i].covered);
    if (changed.size() > MAX_DRAWN)
        return false;
    // The covered areas of all steps must be known by now, since drawIn picks the steps by them.
    for (const display::Bounds& area : changed) {
        copyPicture(picture, area);
        drawIn(steps, area);
    }
    // These pixels are already drawn. They join the list only after the rebuilding, so that they
    // are reported without being copied back.
    for (size_t i = 0; i < steps.size(); ++i)
        if (came[i])
            addArea(changed, steps[i].covered);
    m_restored.insert(m_restored.end(), changed.begin(), changed.end());
    // The list grows from frame to frame until takeChanges empties it; past the limit, the flag
    // for the whole bitmap takes its place.
    if (m_restored.size() > MAX_DRAWN) {
        m_restored.clear();
        m_changedAll = true;
    }
    return true;
}

// Whether a kept step comes after the step and reaches its area.
bool OverlayCanvas::keptStepOver(const std::vector<OverlayOp>& steps, size_t step, const std::vector<bool>& came) noexcept
{
    // Only kept steps count: a later step that also came was drawn after this one, so those two
    // already lie in the right order.
    for (size_t i = step + 1; i < steps.size(); ++i)
        if (!came[i] && !steps[i].covered.intersection(steps[step].covered).isEmpty())
            return true;
    return false;
}

// Draws again, in their order, the steps that reach the area, there only.
void OverlayCanvas::drawIn(const std::vector<OverlayOp>& steps, const display::Bounds& area)
{
    // These bounds are thrown away. The steps keep the full areas from their first drawing, and
    // nothing from here reaches m_drawn, as showChanges reports the area itself.
    display::Bounds noted;
    const DrawingScope scope(*this, noted, &area);
    for (const OverlayOp& step : steps)
        if (!step.covered.intersection(area).isEmpty())
            paint(step);
}

bool OverlayCanvas::takeChanges(std::vector<display::Bounds>& areas) noexcept
{
    // The flag starts true, so the first call returns false with no areas. Lists and flag are
    // reset whatever the answer, so a caller that ignores a result loses those changes.
    const bool known = !m_changedAll && m_drawn.size() <= MAX_DRAWN;
    areas.clear();
    if (known) {
        areas.insert(areas.end(), m_restored.begin(), m_restored.end());
        areas.insert(areas.end(), m_drawn.begin(), m_drawn.end());
    }
    m_restored.clear();
    m_drawn.clear();
    m_changedAll = false;
    return known;
}

void OverlayCanvas::copyPicture(const ImageBitMap& picture, const display::Bounds& area) noexcept
{
    const Size& size = picture.getSize();
    // Limited to what frame and picture share: if the picture is 800 pixels wide and the frame
    // wider, columns 790 to 810 become 790 to 799, a width of 10. Frame pixels beyond the picture
    // keep their old value.
    const display::Bounds shown = area.intersection({m_frame.left, m_frame.top,
        std::min(m_frame.right, static_cast<int>(size.width) - 1), std::min(m_frame.bottom, static_cast<int>(size.height) - 1)});
    if (shown.isEmpty())
        return;
    display::BlitArgs args;
    args.source = picture.getBitMap();
    args.dest = m_bitMap->getBitMap();
    args.srcX = shown.minX;
    args.srcY = shown.minY;
    args.destX = shown.minX;
    args.destY = shown.minY;
    args.width = shown.maxX - shown.minX + 1;
    args.height = shown.maxY - shown.minY + 1;
    display::bltBitMap(args);
}

// The pieces of one marker or line come one after the other over each other: they are one area.
void OverlayCanvas::noteDrawn(const display::Bounds& area) noexcept
{
    // While a step is painted its pieces grow one box: columns 0 to 9 and 20 to 29 note 0 to 29.
    // The box may hold untouched pixels, but it misses none that were noted.
    if (m_covering) {
        *m_covering = m_covering->isEmpty() ? area : m_covering->hull(area);
        return;
    }
    // Only the newest area is tried for joining, so older ones may overlap. With 513 held, areas
    // that do not join are dropped, and takeChanges then reports that anything may have changed.
    if (!m_drawn.empty() && !m_drawn.back().intersection(area).isEmpty())
        m_drawn.back() = m_drawn.back().hull(area);
    else if (m_drawn.size() <= MAX_DRAWN)
        m_drawn.push_back(area);
}

void OverlayCanvas::noteLayerDrawn(void* canvas, const display::Bounds& area)
{
    static_cast<OverlayCanvas*>(canvas)->noteDrawn(area);
}

// The pixels a rasterizer, or the spans it left, covered, and one around them.
template <class Spans>
void OverlayCanvas::noteCovered(const Spans& spans) noexcept
{
    // Empty AGG output has its minimum above its maximum; it must be left out before the border is
    // added, or it would be noted as an area.
    if (spans.min_x() <= spans.max_x() && spans.min_y() <= spans.max_y())
        noteDrawn({spans.min_x() - 1, spans.min_y() - 1, spans.max_x() + 1, spans.max_y() + 1});
}

void OverlayCanvas::setPen(const Color& colour) noexcept
{
    // Only stored: paint sets the rast port's pen from each step, so a pen chosen during a frame
    // applies to the steps made after it.
    m_pen = static_cast<uint32_t>(colour.getPen()) & 0xFF;
}

void OverlayCanvas::setFont(const Font& font) noexcept
{
    // Goes to the rast port at once, even during a frame, because textSize measures with this font
    // and drawText records it in the step.
    m_rastPort.setFont(font.getTextFont());
}

void OverlayCanvas::fillRect(const Rectangle& rectangle)
{
    OverlayOp op;
    op.kind = OverlayOp::Kind::FILL;
    op.pen = m_pen;
    op.area = rectangle;
    take(std::move(op));
}

void OverlayCanvas::drawRect(const Rectangle& rectangle)
{
    OverlayOp op;
    op.kind = OverlayOp::Kind::FRAME;
    op.pen = m_pen;
    op.area = rectangle;
    take(std::move(op));
}

Size OverlayCanvas::textSize(const std::string& text) const noexcept
{
    const int width = m_rastPort.textLength(text.data(), static_cast<uint32_t>(text.size()));
    return Size(static_cast<uint32_t>(width), m_rastPort.txHeight());
}

void OverlayCanvas::drawText(const std::string& text, const Location& location)
{
    OverlayOp op;
    op.kind = OverlayOp::Kind::TEXT;
    op.pen = m_pen;
    op.font = m_rastPort.font();
    op.text = text;
    op.at = location;
    take(std::move(op));
}

void OverlayCanvas::drawImage(const std::shared_ptr<PrivateImage>& picture, const Location& location)
{
    OverlayOp op;
    op.kind = OverlayOp::Kind::IMAGE;
    op.image = picture;
    op.at = location;
    take(std::move(op));
}

void OverlayCanvas::take(OverlayOp&& op)
{
    op.computeHash();
    if (m_framing) {
        m_frameSteps.push_back(std::move(op));
        return;
    }
    // These pixels belong to no list of shown steps, so the next showFrame cannot build on the
    // last frame and copies the whole picture.
    m_shownKnown = false;
    draw(op);
    // The scope inside draw has ended, so this reaches m_drawn, as one area for the whole step.
    noteDrawn(op.covered);
}

void OverlayCanvas::draw(OverlayOp& op)
{
    // Emptied first, so that the first piece noted sets the box and a step that draws nothing has
    // no area.
    op.covered = {};
    const DrawingScope scope(*this, op.covered, nullptr);
    paint(op);
}

void OverlayCanvas::paint(const OverlayOp& op)
{
    // May run several times for one step, once for each area rebuilt, so it leaves the step
    // unchanged. Paths are drawn with m_matrix as it stands now, not with the step's own matrix:
    // within a frame, the transform in force at showFrame counts.
    switch (op.kind) {
    case OverlayOp::Kind::FILL:
        m_rastPort.setAPen(op.pen);
        m_rastPort.rectFill(toCoordinate(op.area.left), toCoordinate(op.area.top), toCoordinate(op.area.right),
            toCoordinate(op.area.bottom));
        break;
    case OverlayOp::Kind::FRAME: {
        m_rastPort.setAPen(op.pen);
        const int16_t left = toCoordinate(op.area.left), top = toCoordinate(op.area.top);
        const int16_t right = toCoordinate(op.area.right), bottom = toCoordinate(op.area.bottom);
        m_rastPort.move(left, top);
        m_rastPort.draw(right, top);
        m_rastPort.draw(right, bottom);
        m_rastPort.draw(left, bottom);
        m_rastPort.draw(left, top);
        break;
    }
    case OverlayOp::Kind::TEXT:
        m_rastPort.setAPen(op.pen);
        m_rastPort.setFont(op.font);
        writeText(op.text, op.at);
        break;
    case OverlayOp::Kind::IMAGE:
        blitPicture(*op.image, m_rastPort, op.at);
        break;
    case OverlayOp::Kind::SITE: {
        const BitMapBufferLock lock(*m_bitMap, m_buffer);
        // Without the lock nothing is drawn or noted, and the step's area stays empty.
        if (lock.isLocked()) {
            agg::scanline_storage_aa8& ring = ringOf(*op.outline);
            render(ring, m_buffer, op.colour, m_clip);
            noteCovered(ring);
        }
        break;
    }
    case OverlayOp::Kind::MOVE:
        drawMove(*op.line, op.colour, op.dashed);
        break;
    case OverlayOp::Kind::HANDLE:
        drawHandle(op);
        break;
    }
}

void OverlayCanvas::clearPaths() noexcept
{
    m_moveArrows.clear();
    m_battleSites.clear();
}

void OverlayCanvas::addMovePath(Polyline2D* line, const Color& colour, bool dashed)
{
    m_moveArrows.push_back(MoveArrowRecord{line, withAlpha(colour, MOVE_ALPHA), dashed});
}

void OverlayCanvas::addBattleSite(Polygon2D* outline, const Color& colour)
{
    m_battleSites.push_back(BattleSiteRecord{outline, withAlpha(colour, BATTLE_SITE_ALPHA)});
}

bool OverlayCanvas::drawsWithAgg() const noexcept
{
    // Battle sites, moves and the handle are left out in any other format; fills, frames, text and
    // images are still drawn.
    return m_bitMap->getRGBFormat() == display::RGBFB_A8R8G8B8;
}

void OverlayCanvas::drawBattleSites()
{
    if (!drawsWithAgg())
        return;
    for (const BattleSiteRecord& record : m_battleSites) {
        OverlayOp op;
        op.kind = OverlayOp::Kind::SITE;
        // The step holds the pointer, not the points: within a frame the outline is read when
        // showFrame paints it.
        op.outline = record.outline;
        op.colour = toRgba8(record.colour);
        op.matrix = m_matrix;
        take(std::move(op));
    }
    // Only the rings of the sites drawn now are kept for the next frame.
    std::erase_if(m_rings, [this](const Ring& ring) {
        return std::none_of(m_battleSites.begin(), m_battleSites.end(),
            [&ring](const BattleSiteRecord& record) { return record.outline == ring.outline; });
    });
}

agg::scanline_storage_aa8& OverlayCanvas::ringOf(Polygon2D& outline)
{
    // A ring is found by the outline's address and the matrix, so the points must not change while
    // it is kept. On a miss, the outline's ring for another matrix is dropped, which leaves at
    // most one ring per outline.
    for (Ring& ring : m_rings)
        if (ring.outline == &outline && OverlayOp::sameMatrix(ring.matrix, m_matrix))
            return *ring.covered;
    std::erase_if(m_rings, [&outline](const Ring& ring) { return ring.outline == &outline; });
    m_recordPath.remove_all();
    m_recordPath.concat_path(outline.getVertexSource());
    // The converters refer to their source and read it only when add_path runs, so m_recordPath
    // must stay as it is until then.
    agg::conv_transform<agg::path_storage> transformed(m_recordPath, m_matrix);
    agg::conv_stroke<decltype(transformed)> stroke(transformed);
    stroke.width(ARROW_WIDTH);
    stroke.line_join(agg::round_join);
    Rasterizer rasterizer;
    rasterizer.add_path(stroke);
    // On the heap, so that the reference handed out stays good when m_rings moves its entries.
    auto covered = std::make_unique<agg::scanline_storage_aa8>();
    agg::scanline_u8 scanline;
    agg::render_scanlines(rasterizer, scanline, *covered);
    m_rings.push_back({&outline, m_matrix, std::move(covered)});
    return *m_rings.back().covered;
}

void OverlayCanvas::drawMoves()
{
    if (!drawsWithAgg())
        return;
    for (const MoveArrowRecord& record : m_moveArrows) {
        // A line needs two points to have a direction.
        const int32_t count = record.line->getCount();
        if (count < 2)
            continue;
        OverlayOp op;
        op.kind = OverlayOp::Kind::MOVE;
        // The points are copied because the queued line is borrowed, while the step is painted
        // later and then kept for comparison with the next frame.
        auto line = std::make_shared<Polyline2D>();
        for (int32_t i = 0; i < count; ++i)
            line->addPoint(record.line->getPoint(static_cast<size_t>(i)));
        op.line = std::move(line);
        op.colour = toRgba8(record.colour);
        op.dashed = record.dashed;
        op.matrix = m_matrix;
        take(std::move(op));
    }
}

void OverlayCanvas::drawMove(Polyline2D& line, const agg::rgba8& colour, bool dashed) noexcept
{
    const BitMapBufferLock lock(*m_bitMap, m_buffer);
    if (!lock.isLocked())
        return;
    const int32_t count = line.getCount();
    m_recordPath.remove_all();
    m_recordPath.concat_path(line.getVertexSource());
    agg::conv_transform<agg::path_storage> transformed(m_recordPath, m_matrix);
    // The curve is fitted to the points in pixels and still passes through each, so the waypoint
    // dots lie on it; conv_curve breaks it into short lines for the stroke.
    agg::conv_smooth_poly1<decltype(transformed)> smooth(transformed);
    smooth.smooth_value(1.0);
    agg::conv_curve<decltype(smooth)> curve(smooth);
    curve.approximation_scale(1.0);

    Rasterizer rasterizer;
    if (dashed) {
        // The markers hang on the dash generator, which reads the unbroken curve. On the stroke
        // they would see the ends of the single dashes instead.
        agg::conv_dash<decltype(curve), agg::vcgen_markers_term> dash(curve);
        dash.add_dash(4.0, 4.0);
        dash.shorten(ARROW_HEAD);
        agg::conv_stroke<decltype(dash)> stroke(dash);
        stroke.width(ARROW_WIDTH);
        addArrow(rasterizer, stroke, dash.markers());
    } else {
        agg::conv_stroke<decltype(curve), agg::vcgen_markers_term> stroke(curve);
        stroke.width(ARROW_WIDTH);
        stroke.shorten(ARROW_HEAD);
        addArrow(rasterizer, stroke, stroke.markers());
    }
    // Waypoints: the points between the first and the last, where the move changes direction.
    for (int32_t i = 1; i + 1 < count; ++i) {
        // getPoint gives map units, and the converters above transformed only the path, so each
        // dot needs the matrix applied here. A line of four points gets dots at 1 and 2.
        Point2D point = line.getPoint(static_cast<size_t>(i));
        m_matrix.transform(&point.x, &point.y);
        agg::ellipse dot(point.x, point.y, 5.5, 5.5, 20);
        rasterizer.add_path(dot);
    }
    // Body, head and dots share one rasterizer, so the translucent colour is blended once where
    // they overlap.
    render(rasterizer, m_buffer, colour, m_clip);
    noteCovered(rasterizer);
}

void OverlayCanvas::drawMoveHandle(
    const Circle& circle, const Color& disc, const Color& mark, const Font& font, const std::string& text)
{
    if (!drawsWithAgg())
        return;
    OverlayOp op;
    op.kind = OverlayOp::Kind::HANDLE;
    op.circle = circle;
    // An opacity of about 0.70, so the map shows through the disc while the marks are opaque.
    op.colour = toRgba8(withAlpha(disc, 179.0 / 255.0));
    op.mark = toRgba8(withAlpha(mark, 1.0));
    // AGG takes the mark as a colour but the rast port needs a pen for the count, so both come
    // from the same Color.
    op.pen = static_cast<uint32_t>(mark.getPen()) & 0xFF;
    op.font = font.getTextFont();
    op.text = text;
    take(std::move(op));
}

void OverlayCanvas::drawHandle(const OverlayOp& op) noexcept
{
    const MoveHandleShape shape(op.circle);
    {
        // The block ends the lock before the count is written through the rast port. If locking
        // fails, the count is left out too.
        const BitMapBufferLock lock(*m_bitMap, m_buffer);
        if (!lock.isLocked())
            return;
        const Point2D& c = shape.centre();
        const double r = shape.radius();
        Rasterizer discRasterizer;
        agg::ellipse round(c.x, c.y, r, r, 22);
        discRasterizer.add_path(round);
        render(discRasterizer, m_buffer, op.colour, m_clip);
        noteCovered(discRasterizer);

        Rasterizer marks;
        agg::path_storage spokes;
        for (const Point2D& end : shape.spokeEnds()) {
            spokes.move_to(c.x, c.y);
            spokes.line_to(end.x, end.y);
        }
        agg::conv_stroke<agg::path_storage> spokeStroke(spokes);
        spokeStroke.width(1.1);
        spokeStroke.line_cap(agg::butt_cap);
        marks.add_path(spokeStroke);

        // For a radius of 25 the bar length is 12 and half is 6; the round caps of the 4 pixel
        // stroke add 2 at each end, so a bar spans 16.
        const double half = shape.barLength() / 2.0;
        const Point2D& plus = shape.plusCentre();
        const Point2D& minus = shape.minusCentre();
        agg::path_storage signs;
        signs.move_to(plus.x - half, plus.y);
        signs.line_to(plus.x + half, plus.y);
        signs.move_to(plus.x, plus.y - half);
        signs.line_to(plus.x, plus.y + half);
        signs.move_to(minus.x - half, minus.y);
        signs.line_to(minus.x + half, minus.y);
        agg::conv_stroke<agg::path_storage> signStroke(signs);
        signStroke.width(4.0);
        signStroke.line_cap(agg::round_cap);
        marks.add_path(signStroke);
        render(marks, m_buffer, op.mark, m_clip);
        noteCovered(marks);
    }
    // The font must be set before textSize is called below, or the count would be centred by
    // another font's measures.
    m_rastPort.setFont(op.font);
    m_rastPort.setAPen(op.pen);
    writeText(op.text, shape.countCorner(textSize(op.text)));
}

void OverlayCanvas::writeText(const std::string& text, const Location& location) noexcept
{
    // The rast port writes from the baseline, so the font's baseline offset is added to the top:
    // 100 with an offset of 8 gives 108. The sum is made in 64 bits, so it cannot overflow before
    // toCoordinate narrows it.
    m_rastPort.move(toCoordinate(location.x), toCoordinate(int64_t{location.y} + m_rastPort.txBaseline()));
    m_rastPort.text(text.data(), static_cast<uint32_t>(text.size()));
}
