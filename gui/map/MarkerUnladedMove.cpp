/*
 * Keeps a dashed path from a stored start point to a marker it owns. setStart and setMarker supply
 * the ends, computePath rebuilds the path from them, and draw shows it as last computed.
 */
#include "gui/map/MarkerUnladedMove.h"

#include "gui/map/GameSpace.h"
#include "gui/map/MapServices.h"
#include "gui/map/UnitMarker.h"
#include "gui/toolkit/MapTransform.h"

namespace {

constexpr size_t FINISHED_PEN = 17;

} // namespace

Point2D markerCentre(const UnitMarker& marker, const MapTransform& transform)
{
    // The corner read below is a screen position, so a space that is not visible is laid out under
    // this transform before the centre is converted back to map units.
    GameSpace* space = marker.getGameSpace();
    if (space && !space->isVisible())
        space->layoutMarkers(transform);
    const Size size = marker.getSize();
    const Location& corner = marker.getLocation();
    return transform.toWorld(Location(corner.x + static_cast<int32_t>(size.width / 2),
        corner.y + static_cast<int32_t>(size.height / 2)));
}

MarkerUnladedMove::MarkerUnladedMove(const MapServices& services, const GameMap& map)
    : m_services(services)
    , m_map(map)
    , m_path(map)
{
}

MarkerUnladedMove::~MarkerUnladedMove() = default;

void MarkerUnladedMove::setStart(const GameSpace* space, const Point2D& point) noexcept
{
    m_startSpace = space;
    m_startPoint = point;
}

void MarkerUnladedMove::setMarker(std::unique_ptr<UnitMarker> marker)
{
    m_marker = std::move(marker);
    // The marker is used at once, so null must not be passed.
    m_marker->setParent(this);
    redraw();
}

void MarkerUnladedMove::computePath(const MapTransform& transform)
{
    m_path.reset();
    // Either end may be missing; the path then holds just the other point, or none.
    if (m_startSpace)
        m_path.addPoint(*m_startSpace, m_startPoint);
    if (m_marker && m_marker->getGameSpace())
        m_path.addPoint(*m_marker->getGameSpace(), markerCentre(*m_marker, transform));
}

void MarkerUnladedMove::draw(OverlayCanvas& overlay) const
{
    m_path.draw(overlay, *m_services.getPen(FINISHED_PEN), true);
}
