/*
 * Gathers the border outlines once at construction; each draw then renders them under the given
 * transform and copies the bitmap to the area.
 */
#include "gui/map/DragPreview.h"

#include "gui/render/OverlayCanvas.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/RenderArea.h"

DragPreview::DragPreview(OverlayCanvas& overlay)
    : m_renderer(overlay.getScratchBitMap())
{
    for (const auto& border : TerritoryOutlines::instance())
        m_renderer.addShape(border.get());
}

void DragPreview::draw(const RenderArea& area, const MapTransform& transform)
{
    m_renderer.draw(transform);
    area.blit(m_renderer.getBitMap());
}
