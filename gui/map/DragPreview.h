#pragma once

#include "gui/render/ScratchRastPort.h"

class MapTransform;
class OverlayCanvas;
class RenderArea;

// The wire frame of every border that the map shows while it is dragged, drawn into the
// overlay's bitmap and copied to the gadget.
class DragPreview {
public:
    // Collects the border lines of the outline table; the overlay must outlive the preview.
    explicit DragPreview(OverlayCanvas& overlay);

    void draw(const RenderArea& area, const MapTransform& transform);

private:
    ScratchRastPort m_renderer;
};
