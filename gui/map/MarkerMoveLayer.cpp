/*
 * Keeps the unit moves of a map and the one size handle, changes them as the server's views tell,
 * and turns clicks on them into messages under the map's key. An update empties the move and
 * builds it again: restartMove, buildPath for the steps and shared targets, a marker of its own
 * for a territory target, then finishUpdate. Adding, updating or removing a move marks the list
 * unordered; updatePaths sorts it and computes the lines, which draw then hands to the overlay.
 */
#include "gui/map/MarkerMoveLayer.h"

#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "foundation/ids/bad_id.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/CargoPictures.h"
#include "gui/map/ChangeMoveSizeMessage.h"
#include "gui/map/EndMoveMessage.h"
#include "gui/map/GameMap.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveChosenMessage.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MoveSizeHandle.h"
#include "gui/map/MovedUnitMarker.h"
#include "gui/render/OverlayCanvas.h"

#include <algorithm>

namespace {

// Target kinds in the order their paths are computed: a move ending on another's step last.
int computeRank(uint32_t kind) noexcept
{
    // Indexed by MarkerMove::TargetKind: MOVE (2) ranks 3 and OWN_MARKER (3) ranks 2, so that a
    // joined move finds the other's points ready.
    static constexpr int RANK[] = {0, 1, 3, 2};
    return kind < 4 ? RANK[kind] : 4;
}

// A cargo record seen as the cargo rule reads carried units.
struct CargoEntry {
    // A reference, so an entry must not outlive the view it was read from.
    const client::CargoRecord& record;
    const UnitType& getUnitType() const { return record.getUnitType(); }
    const NationId& getNationId() const { return record.getNationId(); }
    uint32_t getCount() const { return record.getSize(); }
};

// The two update views name their cargo getters differently, so the getter comes in as a member
// pointer.
template <class View>
void showListCargo(MovedUnitMarker& marker, const View& view, size_t count,
    const client::CargoRecord& (View::*at)(size_t) const)
{
    showCargo(marker, count, [&](size_t i) { return CargoEntry{(view.*at)(i)}; });
}

// The fields both update views give, the combat one's flags read as the non-combat one's.
struct MoveUpdate {
    // The path index at which an open move puts its target instead of a plain step.
    uint32_t steps;
    bool closed;
    bool laded;
    UnitId ladedOnto;
    // The raw value from the view: 1 a territory, 2 a unit, 3 another move. It is not a
    // MarkerMove::TargetKind, where 1 is UNIT and 2 is MOVE.
    uint32_t target;
    TerritoryId targetTerritory;
    UnitId targetUnit;
    UnitMoveId targetMove;
    uint32_t targetStep;
};

void buildOpen(MarkerMove& move, GameMap& map, const client::MovePath& path, const MoveUpdate& u)
{
    const MarkerMoveLayer& layer = map.getMoveLayer();
    // The first step was set by start, so the path is read from index 1. With a path of 4 and
    // steps 2, entries 1 and 3 become plain steps and the target takes the place of entry 2; a
    // steps value of 0 or of 4 and more matches no entry.
    for (size_t i = 1; i < path.getPathLength(); ++i) {
        GameSpace& space = map.getGameSpace(path.getPath(i));
        if (i != u.steps) {
            move.addStep(space);
            continue;
        }
        switch (u.target) {
        case 2:
            move.addStepToUnit(space, map.findMarker(u.targetUnit).getUnitId());
            break;
        case 3:
            move.addStepToMove(space, layer.findMove(u.targetMove));
            break;
        case 1:
            move.addStep(map.getGameSpace(u.targetTerritory));
            break;
        // The entry is left out, which makes the line one step shorter.
        default:
            break;
        }
    }
}

void buildLaded(MarkerMove& move, GameMap& map, const client::MovePath& path, const MoveUpdate& u)
{
    // The first leg ends on the marker of the unit loaded onto; a path of one entry adds nothing.
    if (path.getPathLength() >= 2)
        move.addStepToUnit(map.getGameSpace(path.getPath(1)), map.findMarker(u.ladedOnto).getUnitId());
    for (size_t i = 2; i < path.getPathLength(); ++i)
        move.addStep(map.getGameSpace(path.getPath(i)));
}

void buildClosedSteps(MarkerMove& move, GameMap& map, const client::MovePath& path, const MoveUpdate& u)
{
    // Every entry becomes a step here, the last included, because the target set afterwards
    // replaces the last one.
    for (size_t i = 1; i < path.getPathLength(); ++i) {
        GameSpace& space = map.getGameSpace(path.getPath(i));
        if (i == 1 && u.laded)
            move.addStepToUnit(space, map.findMarker(u.ladedOnto).getUnitId());
        else
            move.addStep(space);
    }
}

// Targets 2 and 3 of a closed update; true when the view's target was one of them.
bool setSharedTarget(MarkerMove& move, GameMap& map, const MoveUpdate& u)
{
    if (u.target == 2) {
        move.setTargetUnit(map.findMarker(u.targetUnit));
        return true;
    }
    if (u.target == 3) {
        MarkerMoveLayer& layer = map.getMoveLayer();
        // Called for its throw: getMove gives null for an unknown id, and setTargetMove would
        // dereference it.
        layer.findMove(u.targetMove);
        move.setTargetMove(layer.getMove(u.targetMove), u.targetStep);
        return true;
    }
    return false;
}

// The steps and shared targets of an update; true when the move still needs a territory target
// of its own (a closed move of target kind 1).
bool buildPath(MarkerMove& move, GameMap& map, const client::MovePath& path, const MoveUpdate& u)
{
    // An open move gets steps but no target, even when the view names one, so hasTarget stays
    // false and hasOpenMove finds it.
    if (!u.closed) {
        if (u.laded)
            buildLaded(move, map, path, u);
        else
            buildOpen(move, map, path, u);
        return false;
    }
    buildClosedSteps(move, map, path, u);
    // The call comes first because it also sets targets 2 and 3; for target 1 it returns false and
    // the caller has to supply a marker.
    return !setSharedTarget(move, map, u) && u.target == 1;
}

} // namespace

MarkerMoveLayer::MarkerMoveLayer(const MapServices& services, GameMap& map)
    : m_services(services)
    , m_map(map)
{
}

MarkerMoveLayer::~MarkerMoveLayer()
{
    m_handle.reset();
    // Destroying a move unselects its start marker through the map, so the map must still be able
    // to look up markers at this point.
    m_moves.clear();
}

std::shared_ptr<MarkerMove> MarkerMoveLayer::getMove(const UnitMoveId& id) const noexcept
{
    for (const auto& move : m_moves)
        if (move->getUnitMoveId() == id)
            return move;
    return nullptr;
}

std::shared_ptr<MarkerMove> MarkerMoveLayer::findShared(const UnitMoveId& id) const
{
    auto move = getMove(id);
    if (!move)
        throw bad_id(UnitMoveId::NAME);
    return move;
}

MarkerMove& MarkerMoveLayer::findMove(const UnitMoveId& id) const
{
    return *findShared(id);
}

std::shared_ptr<MarkerMove> MarkerMoveLayer::makeMove(const UnitMoveId& id, const UnitId& unit)
{
    auto move = std::make_shared<MarkerMove>(m_services, m_map, id);
    // This selects the marker. If the caller throws before the move is stored, the move's
    // destructor unselects it again.
    move->start(m_map.findMarker(unit));
    return move;
}

void MarkerMoveLayer::addCombatMove(const client::AddCombatMoveRequest& view)
{
    auto move = makeMove(view.getUnitMoveId(), view.getUnitId());
    for (size_t i = 1; i < view.getPathLength(); ++i)
        move->addStep(m_map.getGameSpace(view.getPath(i)));
    // Any other target leaves the new move without one.
    if (view.isClosed() && view.getCombatMoveTarget() == CombatMoveTarget::MOVE)
        move->setTargetMove(findShared(view.getTargetUnitMoveId()), view.getTargetStep());
    // Stored only now, so an unknown territory or target move throws with the list unchanged.
    m_moves.push_back(move);
    applyHandleRule(*move, view.getSize(), view.getMaxSize());
    m_unordered = true;
}

void MarkerMoveLayer::addNonCombatMove(const client::AddNonCombatMoveRequest& view)
{
    auto move = makeMove(view.getUnitMoveId(), view.getUnitId());
    // Unlike a combat move, an open one takes no steps from its path, and a closed one is joined
    // to another move in every case.
    if (view.isClosed()) {
        for (size_t i = 1; i < view.getPathLength(); ++i)
            move->addStep(m_map.getGameSpace(view.getPath(i)));
        move->setTargetMove(findShared(view.getTargetUnitMoveId()), view.getTargetStep());
    }
    m_moves.push_back(move);
    applyHandleRule(*move, view.getSize(), view.getMaxSize());
    m_unordered = true;
}

std::shared_ptr<MarkerMove> MarkerMoveLayer::restartMove(const UnitMoveId& id, const UnitId& unit)
{
    const auto move = getMove(id);
    if (move) {
        // The object is emptied and reused, not replaced, because moves that end on it hold weak
        // pointers to it. An unknown id gives null, and the update is then ignored.
        move->reset();
        move->start(m_map.findMarker(unit));
    }
    return move;
}

void MarkerMoveLayer::updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view)
{
    const auto move = restartMove(view.getUnitMoveId(), view.getUnitId());
    if (!move)
        return;
    const MoveUpdate u{view.getSteps(), view.isClosed(), view.isLaded(), view.getLadedOnto(),
        view.getNonCombatMoveTarget().value(), view.getLastTerritoryId(), view.getTargetUnitId(),
        view.getTargetUnitMoveId(), view.getTargetStep()};
    if (buildPath(*move, m_map, view, u)) {
        auto target = std::make_unique<MovedUnitMarker>(m_services, view.getUnitType(), view.getNationId(),
            view.getSize(), CombatTarget(1), &m_map.getGameSpace(u.targetTerritory));
        // Without a territory to unload in, the cargo is shown on the target marker; with one,
        // each cargo record gets a line of its own to that territory instead.
        if (!view.hasUnladeTerritory()) {
            showListCargo(*target, view, view.getCargoUnitCount(), &client::UpdateNonCombatMoveRequest::getCargoUnit);
        } else {
            for (size_t i = 0; i < view.getCargoUnitCount(); ++i)
                addUnladedMove(*move, view.getCargoUnit(i), view.getUnladeTerritoryId());
        }
        move->setTargetMarker(std::move(target));
    }
    finishUpdate(*move, view.getSize(), view.getMaxSize());
}

void MarkerMoveLayer::updateCombatMove(const client::UpdateCombatMoveRequest& view)
{
    const auto move = restartMove(view.getUnitMoveId(), view.getUnitId());
    if (!move)
        return;
    const MoveUpdate u{view.getSteps(), view.isClosed(), view.isLaded(), view.getLadedOnto(),
        view.getCombatMoveTarget().value(), view.getTargetTerritoryId(), view.getTargetUnitId(),
        view.getTargetUnitMoveId(), view.getTargetStep()};
    if (buildPath(*move, m_map, view, u)) {
        // Here the view lists the cargo in two parts: unloaded units get their own lines, while
        // those still aboard are shown on the target marker in either case.
        if (view.hasUnladeTerritory()) {
            for (size_t i = 0; i < view.getUnladedCargoUnitCount(); ++i)
                addUnladedMove(*move, view.getUnladedCargoUnit(i), view.getUnladeTerritoryId());
        }
        auto target = std::make_unique<MovedUnitMarker>(m_services, view.getUnitType(), view.getNationId(),
            view.getSize(), CombatTarget(2), &m_map.getGameSpace(u.targetTerritory));
        showListCargo(*target, view, view.getLadedCargoUnitCount(), &client::UpdateCombatMoveRequest::getLadedCargoUnit);
        // Replaces the last step added by buildPath and takes over the marker, so the cargo has to
        // be shown before this.
        move->setTargetMarker(std::move(target));
    }
    finishUpdate(*move, view.getSize(), view.getMaxSize());
}

void MarkerMoveLayer::addUnladedMove(MarkerMove& move, const client::CargoRecord& cargo, const TerritoryId& territory)
{
    // The marker stands in the territory of unloading; the start of its line is filled in by the
    // move's computePath.
    move.addUnladedMove(std::make_unique<MovedUnitMarker>(m_services, cargo.getUnitType(), cargo.getNationId(),
        cargo.getSize(), CombatTarget(1), &m_map.getGameSpace(territory)));
}

void MarkerMoveLayer::finishUpdate(const MarkerMove& move, uint32_t size, uint32_t largest)
{
    applyHandleRule(move, size, largest);
    // The rebuilt move may have another target kind and so another rank.
    m_unordered = true;
}

void MarkerMoveLayer::removeMove(const client::RemoveUnitMoveRequest& view)
{
    const auto found = std::find_if(m_moves.begin(), m_moves.end(),
        [&view](const auto& move) { return move->getUnitMoveId() == view.getUnitMoveId(); });
    if (found == m_moves.end())
        return;
    // Moves that ended on this one are left alone: their weak pointers lapse and they keep the
    // step they last copied.
    m_moves.erase(found);
    m_unordered = true;
}

void MarkerMoveLayer::applyHandleRule(const MarkerMove& move, uint32_t size, uint32_t largest)
{
    // With a largest size below 2 there is no size to choose, and a handle that belongs to another
    // move must not take over this one's count.
    if (largest < 2 || !m_handle || !(m_handle->getMoveId() == move.getUnitMoveId()))
        return;
    m_handle->setCount(size);
    m_handle->setShown(true);
}

void MarkerMoveLayer::moveChosenTo(const UnitMoveId& id, const Location& location)
{
    const auto move = getMove(id);
    if (!move)
        return;
    // The click becomes the provisional end of the line, and a new handle replaces any earlier
    // one, so at most one move has a handle.
    move->setChosenPoint(location);
    m_handle = std::make_unique<MoveSizeHandle>(m_services, id, location);
}

void MarkerMoveLayer::clearMoveHandle() noexcept
{
    m_handle.reset();
}

bool MarkerMoveLayer::hasOpenMove() const noexcept
{
    return std::any_of(m_moves.begin(), m_moves.end(), [](const auto& move) { return !move->hasTarget(); });
}

bool MarkerMoveLayer::handleClick(const Location& location)
{
    Messenger& messenger = Messenger::instance();
    // The handle is drawn last, over the moves, so it is asked first; it uses up the click even
    // where no direction applies.
    if (m_handle && m_handle->contains(location)) {
        switch (m_handle->dragDirection(location)) {
        case MoveSizeHandle::LEFT:
            // The left part asks for one unit more, the right part for one less. Handlers may
            // destroy the handle, so it is not touched after a post.
            messenger.post(&m_map, ChangeMoveSizeMessage(+1));
            break;
        case MoveSizeHandle::RIGHT:
            messenger.post(&m_map, ChangeMoveSizeMessage(-1));
            break;
        case MoveSizeHandle::LOWER:
            messenger.post(&m_map, EndMoveMessage());
            break;
        default:
            break;
        }
        return true;
    }
    const bool open = hasOpenMove();
    for (const auto& move : m_moves) {
        if (!move->hasTarget())
            continue;
        // While a move is open, only target markers react. A click near the end of a move that
        // ends on a unit is then left to the caller, who gets false.
        if (open ? move->targetMarkerContains(location) : move->hitTest(location)) {
            // Held while the handlers run: they may remove the move or the handle.
            const std::shared_ptr<MarkerMove> chosen = move;
            messenger.post(&m_map, MarkerMoveChosenMessage(chosen.get()));
            // Leaving at once is required: the handlers may have changed m_moves, which would
            // invalidate the loop.
            return true;
        }
    }
    return false;
}

void MarkerMoveLayer::updatePaths(const MapTransform& transform)
{
    if (m_unordered) {
        // Sorted only after a change. The sort is stable, so moves of equal rank keep their order
        // among themselves.
        std::stable_sort(m_moves.begin(), m_moves.end(), [](const auto& a, const auto& b) {
            return computeRank(a->getTargetKind()) < computeRank(b->getTargetKind());
        });
        m_unordered = false;
    }
    for (const auto& move : m_moves)
        move->computePath(transform);
}

void MarkerMoveLayer::draw(OverlayCanvas& overlay)
{
    // Moves without a target go to the end, so their lines are added after the finished ones.
    std::stable_partition(m_moves.begin(), m_moves.end(), [](const auto& move) { return move->hasTarget(); });
    overlay.clearPaths();
    for (const auto& move : m_moves)
        move->draw(overlay);
    // Comes before the handle so that the handle lies on top of the lines.
    overlay.drawMoves();
    if (m_handle)
        m_handle->draw(overlay);
}
