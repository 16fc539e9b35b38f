#include "gui/map/CapitalMarker.h"

#include "gui/render/CapitalLabels.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/PrivateImage.h"

CapitalMarker::CapitalMarker(const NationId& nation)
    : m_picture(UnitImages().getCapitalImage(nation))
    , m_box(CapitalLabels::getBox(nation))
{
}

CapitalMarker::~CapitalMarker() = default;

bool CapitalMarker::paint(MapCanvas& canvas) const
{
    return canvas.drawImage(*m_picture, m_box);
}
