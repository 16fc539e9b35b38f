/*
 * Paints a placed unit as UnitMarker does and adds a frame along its bounds.
 */
#include "gui/map/DeployedMarker.h"

#include "gui/map/MapServices.h"
#include "gui/render/OverlayCanvas.h"

namespace {

constexpr size_t FRAME_PEN = 19;

} // namespace

DeployedMarker::DeployedMarker(const MapServices& services, const UnitType& type, const NationId& nation,
    uint32_t count, const CombatTarget& target, GameSpace* space)
    : UnitMarker(services, type, nation, count, target, space)
{
}

DeployedMarker::~DeployedMarker() = default;

void DeployedMarker::paint(OverlayCanvas& overlay) const
{
    // The base paints first, so that the frame lies over its picture.
    UnitMarker::paint(overlay);
    overlay.setPen(*services().getPen(FRAME_PEN));
    overlay.drawRect(getBounds());
}
