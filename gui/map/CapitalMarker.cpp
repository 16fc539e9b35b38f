/*
 * Pairs a nation's capital picture with its box and draws the one at the other. The picture is
 * looked up once, at construction; when that fails with bad_id, m_picture stays null and paint()
 * returns false without touching the canvas.
 */
#include "gui/map/CapitalMarker.h"

#include "foundation/ids/bad_id.h"
#include "gui/render/CapitalLabels.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/PrivateImage.h"
#include "platform/DebugOutput.h"

#include <string>

namespace {

std::shared_ptr<PrivateImage> capitalPicture(const NationId& nation)
{
    try {
        // Only bad_id becomes a null picture; any other exception passes through to the marker's
        // creator.
        return UnitImages().getCapitalImage(nation);
    } catch (const bad_id&) {
        platform::debugPrint("nation " + std::to_string(nation.value()) + " has no capital picture; its capital shows without one");
        return nullptr;
    }
}

} // namespace

CapitalMarker::CapitalMarker(const NationId& nation)
    : m_picture(capitalPicture(nation))
    , m_box(CapitalLabels::getBox(nation))
{
}

CapitalMarker::~CapitalMarker() = default;

bool CapitalMarker::paint(MapCanvas& canvas) const
{
    return m_picture && canvas.drawImage(*m_picture, m_box);
}
