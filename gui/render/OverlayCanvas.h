#pragma once

#include "gui/render/BattleSiteRecord.h"
#include "gui/render/MoveArrowRecord.h"
#include "gui/render/OverlayOp.h"
#include "gui/toolkit/Rectangle.h"
#include "platform/display/Bounds.h"
#include "platform/display/RastPort.h"

#include <agg_path_storage.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_storage_aa.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace display {
struct Layer;
struct LayerInfo;
}

class Circle;
class Color;
class Font;
class ImageBitMap;
class Location;
class MapTransform;
class OffscreenBitMap;
class Polygon2D;
class Polyline2D;
class PrivateImage;
class RenderArea;
class Size;

// The map gadget's frame, composed off screen and shown in one blit: the territory picture, the
// battle sites, the unit markers, the moves and the move-size handle. Drawing between beginFrame
// and showFrame is kept as steps and shown by showFrame, which draws again only what differs
// from the frame it showed last; drawing outside a frame is done at once.
class OverlayCanvas {
public:
    // In the format of the area's bitmap. Throws std::bad_alloc.
    explicit OverlayCanvas(const RenderArea& area);
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    void setTransform(const MapTransform& transform) noexcept;
    OffscreenBitMap& getBitMap() const noexcept { return *m_bitMap; }
    // The frame's bitmap for drawing that passes this canvas by (the drag preview): the next
    // frame copies the whole picture.
    OffscreenBitMap& getScratchBitMap() noexcept;
    // Replaces the frame's pixels with the picture's, as far as both reach.
    void blitBitMap(const ImageBitMap& picture) noexcept;
    // Drawing from here until showFrame is kept, not done.
    void beginFrame() noexcept;
    // Shows what was drawn since beginFrame over the picture. When the picture is the one the
    // last frame was shown over, unchanged but in the area repainted, only what differs from
    // that frame is drawn: the steps that came on top of it, and, where steps went or came
    // under others and in the area repainted, the picture again with the steps that reach
    // there, in their order, drawn only there. Otherwise the whole picture is copied and every
    // step drawn.
    void showFrame(const ImageBitMap& picture, const std::optional<display::Bounds>& repainted, bool paintedWhole);
    // The areas whose pixels may differ from what they were at the last call, into areas; false
    // when that may be anywhere.
    bool takeChanges(std::vector<display::Bounds>& areas) noexcept;

    // The painter of the unit markers, in pixels.
    void setPen(const Color& colour) noexcept;
    void setFont(const Font& font) noexcept;
    void fillRect(const Rectangle& rectangle);
    void drawRect(const Rectangle& rectangle);
    Size textSize(const std::string& text) const noexcept;
    // The location is the text's top-left corner.
    void drawText(const std::string& text, const Location& location);
    void drawImage(const std::shared_ptr<PrivateImage>& picture, const Location& location);

    // Forgets the records of both kinds; what they point to is not touched.
    void clearPaths() noexcept;
    // The line must live until the next drawMoves.
    void addMovePath(Polyline2D* line, const Color& colour, bool dashed);
    void drawMoves();
    // The queue of move lines since the last clearPaths, in drawing order.
    const std::vector<MoveArrowRecord>& getMovePaths() const noexcept { return m_moveArrows; }
    // The outline must live until the next drawBattleSites.
    void addBattleSite(Polygon2D* outline, const Color& colour);
    void drawBattleSites();
    void drawMoveHandle(const Circle& circle, const Color& disc, const Color& mark, const Font& font,
        const std::string& text);

private:
    class DrawingScope;

    // Areas drawn over one picture before the frame counts as drawn all over.
    static constexpr size_t MAX_DRAWN = 512;
    // Steps added and taken away before a frame is drawn again in whole.
    static constexpr size_t MAX_EDITS = 128;

    bool drawsWithAgg() const noexcept;
    // Kept while a frame is drawn, else drawn at once.
    void take(OverlayOp&& op);
    // Draws the step, learning what it covers.
    void draw(OverlayOp& op);
    void paint(const OverlayOp& op);
    // Draws again what differs from the last frame; false when too much does.
    bool showChanges(std::vector<OverlayOp>& steps, const ImageBitMap& picture, const std::optional<display::Bounds>& repainted);
    static bool keptStepOver(const std::vector<OverlayOp>& steps, size_t step, const std::vector<bool>& came) noexcept;
    void drawIn(const std::vector<OverlayOp>& steps, const display::Bounds& area);
    void drawMove(Polyline2D& line, const agg::rgba8& colour, bool dashed) noexcept;
    void drawHandle(const OverlayOp& op) noexcept;
    // The location is the text's top-left corner.
    void writeText(const std::string& text, const Location& location) noexcept;
    // The area (bitmap coordinates) no longer shows the picture.
    void noteDrawn(const display::Bounds& area) noexcept;
    static void noteLayerDrawn(void* canvas, const display::Bounds& area);
    template <class Spans>
    void noteCovered(const Spans& spans) noexcept;
    // The pixels a battle site's ring covers under the matrix, rasterized once for as long as
    // the outline is shown at that matrix.
    agg::scanline_storage_aa8& ringOf(Polygon2D& outline);
    void copyPicture(const ImageBitMap& picture, const display::Bounds& area) noexcept;

    std::unique_ptr<OffscreenBitMap> m_bitMap;
    display::RastPort m_rastPort;
    std::unique_ptr<display::LayerInfo> m_layerInfo;
    std::unique_ptr<display::Layer> m_layer;
    Rectangle m_frame;
    display::AreaInfo m_areaInfo;
    std::unique_ptr<uint8_t[]> m_areaBuffer;
    display::TmpRas m_tmpRas;
    std::unique_ptr<uint8_t[]> m_plane;
    agg::rendering_buffer m_buffer;
    agg::trans_affine m_matrix;
    agg::path_storage m_recordPath;
    std::vector<MoveArrowRecord> m_moveArrows;
    std::vector<BattleSiteRecord> m_battleSites;
    struct Ring {
        const Polygon2D* outline;
        agg::trans_affine matrix;
        std::unique_ptr<agg::scanline_storage_aa8> covered;
    };
    // The rings of the sites the last drawBattleSites drew.
    std::vector<Ring> m_rings;
    uint32_t m_pen = 0;
    bool m_framing = false;
    std::vector<OverlayOp> m_frameSteps;
    // The steps of the frame shown last, over m_copyOf, when m_shownKnown.
    std::vector<OverlayOp> m_shownSteps;
    bool m_shownKnown = false;
    // Where the pixels of the step being drawn are noted; null: in m_drawn.
    display::Bounds* m_covering = nullptr;
    // What the steps drawn again are kept within; null: the frame.
    const display::Bounds* m_clip = nullptr;
    // The picture the frame was copied from; null: unknown.
    const display::BitMap* m_copyOf = nullptr;
    // Drawn outside frames since the last takeChanges.
    std::vector<display::Bounds> m_drawn;
    // Given back from the picture and drawn again by frames since the last takeChanges; or all.
    std::vector<display::Bounds> m_restored;
    bool m_changedAll = true;
};
