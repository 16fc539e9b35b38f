#pragma once

#include "platform/display/RastPort.h"

#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>

#include <vector>

class MapTransform;
class OffscreenBitMap;
class Polyline2D;

// The wire-frame preview shown while the map is dragged: every border as a thin black line on the
// screen's background pen, drawn into the overlay's bitmap.
class ScratchRastPort {
public:
    // The bitmap is borrowed: it must outlive the preview.
    explicit ScratchRastPort(OffscreenBitMap& bitMap) noexcept;
    ScratchRastPort(const ScratchRastPort&) = delete;
    ScratchRastPort& operator=(const ScratchRastPort&) = delete;

    // The line is borrowed, kept until the preview is deleted.
    void addShape(Polyline2D* line);
    OffscreenBitMap& getBitMap() const noexcept { return m_bitMap; }
    // Repaints the whole bitmap in the transform.
    void draw(const MapTransform& transform) noexcept;

private:
    OffscreenBitMap& m_bitMap;
    agg::rendering_buffer m_buffer;
    std::vector<Polyline2D*> m_lines;
    agg::rgba m_lineColour{0.0, 0.0, 0.0, 1.0};
    display::RastPort m_rastPort;
};
