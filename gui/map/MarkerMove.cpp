/*
 * Builds the line of one move from a list of steps and turns it into a path that can be drawn. The
 * start call gives the first step, the addStep calls append others, and a setTarget call replaces
 * the last; computePath then gives each step its world point, which draw and hitTest rely on.
 * Steps name markers by id, so a marker is looked up at each use and may be gone by then. A move
 * that ends on another copies a step from it, so the other should be computed first.
 */
#include "gui/map/MarkerMove.h"

#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MapServices.h"
#include "gui/map/MarkerMoveLayer.h"
#include "gui/map/MarkerUnladedMove.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/Rectangle.h"

#include <stdexcept>

namespace {

constexpr size_t OPEN_PEN = 18;
constexpr size_t FINISHED_PEN = 17;
// In squared world units, which spares hitTest a square root: the reach is about 0.11.
constexpr double HIT_DISTANCE_SQUARED = 0.012;

} // namespace

MarkerMove::MarkerMove(const MapServices& services, const GameMap& map, const UnitMoveId& id)
    : m_services(services)
    , m_map(map)
    , m_id(id)
    , m_path(map)
{
}

MarkerMove::~MarkerMove()
{
    // The start marker is the map's, not the move's, so its selection has to be undone before the
    // move goes.
    unselectStart();
}

void MarkerMove::unselectStart() const
{
    // Only a map marker is ever selected by a move.
    if (m_steps.empty() || m_steps.front().anchor != MoveStep::UNIT_MARKER)
        return;
    if (UnitMarker* marker = m_map.getMarker(m_steps.front().unit))
        marker->setSelected(false);
}

UnitMarker* MarkerMove::markerOf(const MoveStep& step) const
{
    switch (step.anchor) {
    case MoveStep::UNIT_MARKER:
        return m_map.getMarker(step.unit);
    case MoveStep::MOVE_TARGET:
        // The move's own target needs no search; another move's is found through the map's layer
        // and gives null once that move is removed.
        if (step.move == m_id)
            return m_targetMarker.get();
        if (const auto other = m_map.getMoveLayer().getMove(step.move))
            return other->m_targetMarker.get();
        return nullptr;
    default:
        return nullptr;
    }
}

Point2D MarkerMove::nearestPoint(const GameSpace& space, const Point2D& point) noexcept
{
    const Point2D* nearest = space.nearestCentroid(&point);
    return nearest ? *nearest : point;
}

Point2D MarkerMove::boundsCentre(const GameSpace& space) const
{
    // The middle is taken in screen pixels with the right and bottom edges counted in, then turned
    // back into world units: left 10 and right 19 give 10 + 10 / 2 = 15.
    const Rectangle r = m_map.getTransform().toScreen(space.getBounds());
    return m_map.getTransform().toWorld(
        Location(r.left + (r.right - r.left + 1) / 2, r.top + (r.bottom - r.top + 1) / 2));
}

void MarkerMove::start(MobilizedMarker& marker)
{
    MoveStep step;
    step.space = marker.getGameSpace();
    step.anchor = MoveStep::UNIT_MARKER;
    step.unit = marker.getUnitId();
    m_steps.push_back(step);
    marker.setSelected(true);
}

void MarkerMove::addStep(GameSpace& space)
{
    MoveStep step;
    step.space = &space;
    // Provisional: computePath overwrites it.
    step.point = boundsCentre(space);
    m_steps.push_back(step);
}

void MarkerMove::addStepToUnit(GameSpace& space, const UnitId& unit)
{
    MoveStep step;
    step.space = &space;
    step.anchor = MoveStep::UNIT_MARKER;
    step.unit = unit;
    m_steps.push_back(step);
}

void MarkerMove::addStepToMove(GameSpace& space, const MarkerMove& other)
{
    if (!other.m_targetMarker)
        return;
    MoveStep step;
    step.space = &space;
    step.anchor = MoveStep::MOVE_TARGET;
    step.move = other.m_id;
    m_steps.push_back(step);
}

void MarkerMove::replaceLastStep(const MoveStep& step, uint32_t kind)
{
    // Must come before the last step is overwritten: in a move of one step that is also the first,
    // and the unit to unselect would be lost.
    unselectStart();
    m_hasTarget = true;
    // A new target outranks an earlier click, so the line ends at the target.
    m_hasChosenPoint = false;
    m_steps.back() = step;
    m_targetKind = kind;
}

void MarkerMove::setTargetUnit(const MobilizedMarker& marker)
{
    if (m_steps.empty())
        return;
    MoveStep step;
    step.space = marker.getGameSpace();
    step.anchor = MoveStep::UNIT_MARKER;
    step.unit = marker.getUnitId();
    replaceLastStep(step, UNIT);
}

void MarkerMove::setTargetMarker(std::unique_ptr<UnitMarker> marker)
{
    if (m_steps.empty())
        return;
    MoveStep step;
    // Read before the marker is moved from below.
    step.space = marker->getGameSpace();
    step.anchor = MoveStep::MOVE_TARGET;
    step.move = m_id;
    m_targetMarker = std::move(marker);
    replaceLastStep(step, OWN_MARKER);
}

void MarkerMove::setTargetMove(const std::shared_ptr<MarkerMove>& other, uint32_t step)
{
    if (m_steps.empty())
        return;
    // Fetched first because it may throw; until then nothing in this move has changed.
    const MoveStep joined = other->getStep(step);
    m_targetMove = other;
    m_targetStep = step;
    replaceLastStep(joined, MOVE);
}

void MarkerMove::addUnladedMove(std::unique_ptr<UnitMarker> marker)
{
    auto line = std::make_shared<MarkerUnladedMove>(m_services, m_map);
    line->setMarker(std::move(marker));
    m_unladedMoves.push_back(std::move(line));
}

// The chosen point survives so that a move rebuilt without a target can still end where the user
// clicked.
void MarkerMove::reset()
{
    m_path.reset();
    m_targetMarker.reset();
    m_targetMove.reset();
    m_targetStep = 0;
    m_steps.clear();
    m_targetKind = NO_TARGET;
    m_hasTarget = false;
    m_unladedMoves.clear();
}

void MarkerMove::setChosenPoint(const Location& location)
{
    // Kept in world units, so it stays on its spot of the map when the transform changes.
    m_chosenPoint = m_map.getTransform().toWorld(location);
    m_hasChosenPoint = true;
}

MoveStep MarkerMove::getStep(uint32_t index) const
{
    MoveStep step = m_steps.at(index);
    if (m_hasChosenPoint && index + 1 == m_steps.size())
        step.point = m_chosenPoint;
    return step;
}

void MarkerMove::computePath(const MapTransform& transform)
{
    // The order matters: a step without a marker is placed from the point just computed for the
    // step before it.
    for (size_t i = 0; i < m_steps.size(); ++i) {
        MoveStep& step = m_steps[i];
        if (UnitMarker* marker = markerOf(step)) {
            step.point = markerCentre(*marker, transform);
            continue;
        }
        // A step without a marker, or whose marker is gone: from the point before it, or from
        // the middle of its own territory when it is the first.
        Point2D from = i == 0 ? boundsCentre(*step.space) : m_steps[i - 1].point;
        // Across the map's wrap the previous point is shifted first, or the nearest centroid would
        // be measured from the wrong side.
        if (i > 0 && crossesWrap(*m_steps[i - 1].space, *step.space))
            from.x += wrapShift(m_map, *m_steps[i - 1].space);
        step.point = nearestPoint(*step.space, from);
    }
    if (m_targetKind == MOVE && !m_steps.empty()) {
        // A target move rebuilt shorter than the step joined ends this line at its last step.
        if (const auto target = m_targetMove.lock(); target && !target->m_steps.empty()) {
            // A joined step 4 in a target that now has 3 steps becomes min(4, 2) = 2.
            const uint32_t last = static_cast<uint32_t>(target->m_steps.size() - 1);
            MoveStep joined = target->getStep(std::min(m_targetStep, last));
            // The joined step may end on this very move. Its point is kept but its anchor dropped,
            // so that markerOf does not lead the line back to its own marker.
            if (joined.anchor == MoveStep::MOVE_TARGET && joined.move == m_id)
                joined.anchor = MoveStep::NO_MARKER;
            m_steps.back() = joined;
        }
    }
    // Cargo lines begin where this line ends, so they wait until the last step is final.
    for (const auto& line : m_unladedMoves) {
        line->setStart(m_steps.empty() ? nullptr : m_steps.back().space, m_steps.empty() ? Point2D() : m_steps.back().point);
        line->computePath(transform);
    }
    m_path.reset();
    if (m_steps.empty())
        return;
    // The click replaces only an end without a marker. With three steps, two points then come from
    // the steps and the third is the chosen one.
    const bool chosenEnd = m_hasChosenPoint && !markerOf(m_steps.back());
    const size_t through = chosenEnd ? m_steps.size() - 1 : m_steps.size();
    for (size_t i = 0; i < through; ++i)
        m_path.addPoint(*m_steps[i].space, m_steps[i].point);
    if (chosenEnd)
        m_path.addPoint(*m_steps.back().space, m_chosenPoint);
}

void MarkerMove::draw(OverlayCanvas& overlay) const
{
    const auto target = m_targetMove.lock();
    // A line joined to a move that is itself without a target still counts as open; if the joined
    // move is gone, it counts as finished.
    const bool open = !m_hasTarget || (m_targetKind == MOVE && target && !target->m_hasTarget);
    m_path.draw(overlay, *m_services.getPen(open ? OPEN_PEN : FINISHED_PEN), m_targetKind == MOVE);
    for (const auto& line : m_unladedMoves)
        line->draw(overlay);
}

bool MarkerMove::targetMarkerContains(const Location& location) const
{
    return m_targetMarker && m_targetMarker->contains(location);
}

bool MarkerMove::hitTest(const Location& location) const
{
    if (targetMarkerContains(location))
        return true;
    // Only a move that ends on a unit is also hit near its end point, as placed by the last
    // computePath.
    if (m_targetKind != UNIT || m_steps.empty())
        return false;
    return m_steps.back().point.distanceSquared(m_map.getTransform().toWorld(location)) <= HIT_DISTANCE_SQUARED;
}
