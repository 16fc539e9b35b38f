/*
 * Keeps the board's spaces, unit markers and moves in step with the client's views and turns
 * queued gadget notifications into scrolling, zooming and frames. The view methods only change
 * state and set flags. processInput empties the queue, then fit provides canvases and
 * showAtPresent places everything and schedules render, which paints the territory picture,
 * composes the overlay over it and copies the result to the gadget. m_dirty asks for a new
 * placement, m_frameDue for the drawing of a placed one, and each pair of canvases has its own
 * marks for the picture.
 */
#include "gui/map/GameMap.h"

#include "client/views/AddUnitRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "foundation/ids/bad_id.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/DragPreview.h"
#include "gui/map/GameMapEvent.h"
#include "gui/map/GameMapEventQueue.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MapServices.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveLayer.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/MouseEvent.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DisplayService.h"

#include <algorithm>

namespace {

constexpr int EAST_CURSOR = 1;
constexpr int WEST_CURSOR = 2;

// The last pointer position of a drag.
int16_t s_lastX = 0;
// Shared by the whole file: drag() stores both after each step and reads them only while
// m_dragging is set.
int16_t s_lastY = 0;

// A missing tag reads as 0. The cast takes the low 16 bits as signed, so 0xFFFF gives -1.
int16_t tagValue16(uint32_t tag, const TagItem* tags) noexcept
{
    return static_cast<int16_t>(ui::getTagData(tag, 0, tags));
}

bool inside(const Rectangle& area, const Location& at) noexcept
{
    // Both edges count as inside: an area from 10 to 20 holds 10 as well as 20.
    return at.x >= area.left && at.x <= area.right && at.y >= area.top && at.y <= area.bottom;
}

// The rectangle moved so that origin becomes (0, 0).
Rectangle relativeTo(const Rectangle& area, const Rectangle& origin) noexcept
{
    // With an origin whose left is 100, an area from 110 to 130 becomes 10 to 30; its size stays.
    Rectangle moved = area;
    moved.left -= origin.left;
    moved.right -= origin.left;
    moved.top -= origin.top;
    moved.bottom -= origin.top;
    return moved;
}

} // namespace

// The spaces are built before the body runs, since the territory loop and makeMarker both look
// them up by id.
GameMap::GameMap(const MapServices& services, const client::OpenViewRequest& view)
    : m_services(services)
    , m_spaceAdapter(this)
    , m_mobilizedAdapter(this)
    , m_deployedAdapter(this)
    , m_spaces(services, view)
    , m_moves(std::make_unique<MarkerMoveLayer>(services, *this))
{
    m_inputSignal = SystemProcess::instance().createSignal();
    // The lambda holds this; the scoped connection ends with the map, so the signal cannot call a
    // destroyed one.
    m_inputConnection = m_inputSignal->connect([this] { processInput(); });
    m_events = std::make_unique<GameMapEventQueue>(m_inputSignal);
    for (size_t i = 0; i < view.getTerritoryCount(); ++i) {
        GameSpace& space = m_spaces.getGameSpace(view.getTerritory(i).getTerritoryId());
        space.setMouseListener(&m_spaceAdapter);
        // The box grows to enclose the spaces; scroll, zoom and scrollToEdge measure the board by
        // it.
        m_mapBox.include(space.getBounds());
    }
    for (size_t i = 0; i < view.getUnitCount(); ++i) {
        const client::OpenViewRequest::Unit& unit = view.getUnit(i);
        MobilizedMarker& marker = makeMarker(unit.getTerritoryId(), unit.getUnitId(), unit.getUnitType(),
            unit.getNationId(), unit.getCount(), unit.getMovesLeft(), unit.getCombatTarget());
        // The callback hands out one carried unit by index, so that showCargo serves views whose
        // getters have different names.
        showCargo(marker, unit.getLadedUnitCount(), [&unit](size_t at) -> const auto& { return unit.getLadedUnit(at); });
    }
    // Everything is due from the start, but place() waits for canvases, so nothing is drawn before
    // the first fit.
    m_dirty = m_visibleDirty = m_shown.pictureDirty = true;
    setRightCursor(services.getCursor(EAST_CURSOR));
    setLeftCursor(services.getCursor(WEST_CURSOR));
    m_transform.setScale(START_SCALE);
    m_transform.setOffset(0, 0);
}

GameMap::~GameMap()
{
    // The waiting work captures this and would otherwise run on a destroyed map.
    if (m_frameWork != 0)
        ui::cancelDisplayWork(m_frameWork);
}

void GameMap::gadgetUp(const ButtonState& buttons, const Location& where)
{
    // The window reports the click in its own pixels; the strips, territories and markers are
    // all hit in the gadget's.
    const Rectangle& bounds = getMapBounds();
    const Location at(where.x - bounds.left, where.y - bounds.top);
    if (inside(relativeTo(getRightStrip(), bounds), at)) {
        scrollToEdge(RIGHT_END);
        // scrollToEdge only marks the frame as due; the queued event makes processInput show it.
        m_events->push(static_cast<int32_t>(KIND_REDRAW));
        return;
    }
    if (inside(relativeTo(getLeftStrip(), bounds), at)) {
        scrollToEdge(LEFT_END);
        m_events->push(static_cast<int32_t>(KIND_REDRAW));
        return;
    }
    if (m_moves->handleClick(at))
        return;
    Widget* hit = m_spaces.hitTest(at);
    if (!hit)
        return;
    // The widget that was hit goes in as the event's source, which a marker adapter casts back to
    // its marker type.
    MouseEvent event(hit, MouseEvent::CLICKED, buttons, at);
    hit->processMouseEvent(event);
}

void GameMap::attach()
{
    ReActionGameMap::attach();
    m_spaces.updateSpaces();
}

void GameMap::update(const TagItem* tags)
{
    // Tags without a MAP_Kind queue nothing. The tags travel with the event because the drag and
    // wheel kinds read their values from them later.
    if (const TagItem* kind = ui::findTagItem(MAP_Kind, tags))
        m_events->push(static_cast<int32_t>(kind->ti_Data), tags);
}

// The window attaches the map again only when it is new to the window's tree, so the markers are
// laid out here as well.
void GameMap::refresh()
{
    m_spaces.updateSpaces();
    if (m_dirty)
        ReActionGadget::refresh();
}

void GameMap::scroll(int dx, int dy)
{
    // viewportChanged uses both canvases without a check, so they must exist before the viewport
    // moves.
    if (!m_shown.canvas || !m_shown.overlay)
        return;
    const Rectangle map = m_transform.toScreen(m_mapBox);
    const int32_t width = m_gadgetRect.getWidth();
    const int32_t height = m_gadgetRect.getHeight();
    // The cleared dx also keeps the edge tests below from undoing the centring. A gadget 800 wide
    // and a map 600 wide give an offset of 100.
    if (static_cast<uint32_t>(map.getWidth()) < static_cast<uint32_t>(width)) {
        m_transform.setOffsetX((width - map.getWidth()) / 2);
        dx = 0;
    }
    if (static_cast<uint32_t>(map.getHeight()) < static_cast<uint32_t>(height)) {
        m_transform.setOffsetY((height - map.getHeight()) / 2);
        dy = 0;
    }
    m_transform.pan(dx, dy);
    // Measured again, because pan has moved the map since the first box was taken.
    const Rectangle moved = m_transform.toScreen(m_mapBox);
    // Neither edge of a large map may come inside the gadget. For a map 1000 wide in a gadget 800
    // wide, a right edge short of 800 sets the offset to 800 - 1000 = -200.
    if (dx != 0) {
        if (moved.left > 0)
            m_transform.setOffsetX(0);
        if (moved.right < width)
            m_transform.setOffsetX(width - moved.getWidth());
    }
    if (dy != 0) {
        if (moved.top > 0)
            m_transform.setOffsetY(0);
        if (moved.bottom < height)
            m_transform.setOffsetY(height - moved.getHeight());
    }
    viewportChanged();
}

void GameMap::zoom(double delta)
{
    const uint32_t width = static_cast<uint32_t>(m_gadgetRect.getWidth());
    const uint32_t height = static_cast<uint32_t>(m_gadgetRect.getHeight());
    const Location centre(m_gadgetRect.left + static_cast<int32_t>(width >> 1),
        m_gadgetRect.top + static_cast<int32_t>(height >> 1));
    const Rectangle before = m_transform.toScreen(m_mapBox);
    // How far the gadget's centre lies from the map's corner at the old scale; the new scale
    // stretches this distance, and the difference has to be scrolled back.
    const Location corner(centre.x - before.left, centre.y - before.top);
    m_transform.zoomBy(delta);
    // Limited before the box is measured again, so that the scroll matches the scale really used.
    // When the limit leaves the size as it was, a centre on the map gives a scroll of 0.
    if (m_transform.getScale() > LARGEST_SCALE)
        m_transform.setScale(LARGEST_SCALE);
    else if (m_transform.getScale() < SMALLEST_SCALE)
        m_transform.setScale(SMALLEST_SCALE);
    const Rectangle after = m_transform.toScreen(m_mapBox);
    // Unsigned as the gadget computes it: a centre left of or above the map wraps.
    const auto kept = [](int32_t offset, int32_t newSize, int32_t oldSize) {
        // With an offset of 300 and a width growing from 600 to 900, 900 * 300 / 600 is 450, and
        // the result is 300 - 450 = -150, a scroll to the left. The old size must not be 0.
        const uint32_t scaled = static_cast<uint32_t>(newSize) * static_cast<uint32_t>(offset);
        return offset - static_cast<int32_t>(scaled / static_cast<uint32_t>(oldSize));
    };
    // scroll also centres a map that has become smaller than the gadget, and marks the picture as
    // due even when both steps are 0. Before the first fit it returns at once, but the new scale
    // is kept and takeCanvases passes it on.
    scroll(kept(corner.x, after.getWidth(), before.getWidth()), kept(corner.y, after.getHeight(), before.getHeight()));
}

void GameMap::scrollToEdge(int edge)
{
    if (!m_shown.canvas || !m_shown.overlay)
        return;
    const Rectangle map = m_transform.toScreen(m_mapBox);
    const int x = m_transform.getOffsetX();
    const int y = m_transform.getOffsetY();
    switch (edge) {
    case TOP:
        m_transform.setOffset(x, 0);
        break;
    case BOTTOM:
        // A gadget span of 500 and a map span of 1200 give an offset of -700, which brings the two
        // lower edges together. RIGHT_END does the same across.
        m_transform.setOffset(x, (m_gadgetRect.bottom - m_gadgetRect.top) - (map.bottom - map.top));
        break;
    case RIGHT_END:
        m_transform.setOffset((m_gadgetRect.right - m_gadgetRect.left) - (map.right - map.left), y);
        break;
    case LEFT_END:
        m_transform.setOffset(0, y);
        break;
    default:
        return;
    }
    viewportChanged();
}

void GameMap::viewportChanged()
{
    // Both canvases must exist here; scroll and scrollToEdge return earlier when one is missing.
    m_shown.canvas->setTransform(m_transform);
    m_shown.overlay->setTransform(m_transform);
    m_shown.pictureDirty = m_dirty = m_visibleDirty = true;
    // The spare picture was painted for the old viewport, so no part of it can be kept.
    m_spare.pictureDirty = true;
}

// The territory picture is painted again only for a fill that changed, and only where that fill
// lies: a view that repeats an owner, or names a territory of another map, costs no drawing.
void GameMap::updateTerritory(const client::UpdateTerritoryRequest& view)
{
    if (const GameSpace* space = m_spaces.updateTerritory(view)) {
        damagePicture(*space);
        m_dirty = true;
    }
}

void GameMap::damagePicture(const GameSpace& space)
{
    // The screen box truncates the map's coordinates: a pixel more on each side covers that, and
    // one more the fill's smoothed edge.
    const Rectangle box = m_transform.toScreen(space.getPaintedBounds());
    // A box from 100 to 140 becomes 98 to 142.
    const display::Bounds area{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
    // Both pairs are marked, because the spare may be shown again later with its old picture. A
    // second damage is joined to the first as one hull, which can take in unchanged pixels between
    // them.
    for (std::optional<display::Bounds>* damage : {&m_shown.pictureDamage, &m_spare.pictureDamage})
        *damage = *damage ? (*damage)->hull(area) : area;
}

// A picture due in part is painted under a clip, so that only the damaged pixels are touched and
// they come out as a whole painting gives them.
void GameMap::paintPicture()
{
    // A whole painting covers any damaged part as well, which is why both marks are cleared at the
    // end.
    if (m_shown.pictureDirty) {
        m_spaces.drawTerritories(*m_shown.canvas);
    } else if (m_shown.pictureDamage) {
        m_shown.canvas->setClip(m_shown.pictureDamage);
        m_spaces.drawTerritories(*m_shown.canvas);
        // If the clip stayed, the next whole painting would be cut to this part.
        m_shown.canvas->setClip(std::nullopt);
    }
    m_shown.pictureDirty = false;
    m_shown.pictureDamage.reset();
}

void GameMap::startCombat(const client::StartCombatRequest& view)
{
    // render draws the battle sites on the overlay, so the territory picture needs no repainting.
    m_spaces.setBattleSites(view);
    m_dirty = true;
}

void GameMap::updateCombat(const client::UpdateCombatRequest& view)
{
    m_spaces.setBattleSites(view);
    m_dirty = true;
}

void GameMap::stopLandBattle(const client::StopLandBattleRequest& view)
{
    stopBattle(view.getTerritoryId());
}

void GameMap::stopSeaBattle(const client::StopSeaBattleRequest& view)
{
    stopBattle(view.getTerritoryId());
}

void GameMap::stopRaidBattle(const client::StopRaidBattleRequest& view)
{
    stopBattle(view.getTerritoryId());
}

// Markers lie over the territory picture, which settling them leaves as it is.
void GameMap::stopBattle(const TerritoryId& territory)
{
    // An unknown territory throws here, before the map is marked.
    getGameSpace(territory).settleMarkers();
    m_dirty = true;
}

MobilizedMarker& GameMap::makeMarker(const TerritoryId& territory, const UnitId& unit, const UnitType& type,
    const NationId& nation, uint32_t count, uint32_t movesLeft, const CombatTarget& target)
{
    auto marker = std::make_unique<MobilizedMarker>(
        m_services, unit, type, nation, count, movesLeft, target, &getGameSpace(territory));
    marker->setMouseListener(&m_mobilizedAdapter);
    m_mobilizedMarkers.push_back(std::move(marker));
    // The marker lives on the heap, so the reference survives growth of the vector; it ends when
    // the marker is erased.
    return *m_mobilizedMarkers.back();
}

MobilizedMarker& GameMap::findMarker(const UnitId& unit) const
{
    for (const auto& marker : m_mobilizedMarkers)
        if (marker->getUnitId() == unit)
            return *marker;
    throw bad_id(UnitId::NAME);
}

MobilizedMarker* GameMap::getMarker(const UnitId& unit) const noexcept
{
    for (const auto& marker : m_mobilizedMarkers)
        if (marker->getUnitId() == unit)
            return marker.get();
    return nullptr;
}

void GameMap::addUnit(const client::AddUnitRequest& view)
{
    MobilizedMarker& marker = makeMarker(view.getTerritoryId(), view.getUnitId(), view.getUnitType(),
        view.getNationId(), view.getCount(), view.getMovesLeft(), view.getCombatTarget());
    // Set before showCargo, so that the new marker is placed even when its cargo pictures throw.
    m_dirty = true;
    showCargo(marker, view.getCargoUnitCount(), [&view](size_t at) -> const auto& { return view.getCargoUnit(at); });
}

void GameMap::removeUnit(const client::RemoveUnitRequest& view)
{
    // findMarker throws for an unknown unit, so the search below finds the entry and erase is not
    // given the end iterator.
    const MobilizedMarker* found = &findMarker(view.getUnitId());
    m_mobilizedMarkers.erase(std::find_if(m_mobilizedMarkers.begin(), m_mobilizedMarkers.end(),
        [found](const auto& marker) { return marker.get() == found; }));
    m_dirty = true;
}

// The server sends a unit's state again when other units of a battle change: a view that
// repeats what the marker shows costs no drawing.
void GameMap::updateUnit(const client::UpdateUnitRequest& view)
{
    MobilizedMarker& marker = findMarker(view.getUnitId());
    // Taken before the setters run, to be compared with the look they leave.
    const MobilizedMarker::Look shown = marker.getLook();
    try {
        marker.setCount(view.getCount());
        marker.setMovesLeft(view.getMovesLeft());
        marker.setNation(view.getNationId());
        marker.setOutlined(view.isHighlighted());
        // The cargo is built anew from the view, so the old pictures must go first.
        marker.clearCargoImages();
        showCargo(marker, view.getLadedUnitCount(), [&view](size_t at) -> const auto& { return view.getLadedUnit(at); });
    } catch (...) {
        // Some setters may already have taken effect, so the marker can look different although
        // the view failed.
        m_dirty = true;
        throw;
    }
    if (!(marker.getLook() == shown))
        m_dirty = true;
}

void GameMap::updateDeployedUnits(const client::UpdateDeployedUnitsRequest& view)
{
    // Set first, since an unknown territory can throw halfway, after other markers have been
    // deleted or changed.
    m_dirty = true;
    // Unit type and territory alone identify a placed marker. The nation and the target are not
    // compared, and a marker that is kept takes only the new count.
    const auto matches = [](const DeployedMarker& marker, const client::UpdateDeployedUnitsRequest::Unit& record) {
        return marker.getUnitType() == record.getUnitType()
            && marker.getGameSpace()->getTerritoryId() == record.getTerritoryId();
    };
    // Markers that no record names are deleted first, so the loop below only updates or adds.
    std::erase_if(m_deployedMarkers, [&](const std::unique_ptr<DeployedMarker>& marker) {
        for (size_t i = 0; i < view.getUnitCount(); ++i)
            if (matches(*marker, view.getUnit(i)))
                return false;
        return true;
    });
    for (size_t i = 0; i < view.getUnitCount(); ++i) {
        const client::UpdateDeployedUnitsRequest::Unit& record = view.getUnit(i);
        const auto found = std::find_if(m_deployedMarkers.begin(), m_deployedMarkers.end(),
            [&](const std::unique_ptr<DeployedMarker>& marker) { return matches(*marker, record); });
        // A marker added in this loop is found too: two records of the same type and territory
        // with counts 2 and 5 share one marker, which ends with 5.
        if (found != m_deployedMarkers.end()) {
            (*found)->setCount(record.getCount());
            continue;
        }
        auto marker = std::make_unique<DeployedMarker>(m_services, record.getUnitType(), record.getNationId(),
            record.getCount(), record.getCombatTarget(), &getGameSpace(record.getTerritoryId()));
        marker->setMouseListener(&m_deployedAdapter);
        m_deployedMarkers.push_back(std::move(marker));
    }
}

void GameMap::stopNonCombatMovement(const client::StopNonCombatMovementRequest&)
{
    settleAll();
}

void GameMap::startGame(const client::StartGameRequest&)
{
    settleAll();
}

void GameMap::stopUnitDeployment(const client::StopUnitDeploymentRequest&)
{
    settleAll();
    // settleAll has set m_dirty, so the next frame is drawn without the deleted markers.
    m_deployedMarkers.clear();
}

void GameMap::addCombatMove(const client::AddCombatMoveRequest& view)
{
    // As in the four move methods below, the map is marked only after the layer has taken the
    // view, so a throw leaves m_dirty as it was.
    m_moves->addCombatMove(view);
    m_dirty = true;
}

void GameMap::addNonCombatMove(const client::AddNonCombatMoveRequest& view)
{
    m_moves->addNonCombatMove(view);
    m_dirty = true;
}

void GameMap::updateCombatMove(const client::UpdateCombatMoveRequest& view)
{
    m_moves->updateCombatMove(view);
    m_dirty = true;
}

void GameMap::updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view)
{
    m_moves->updateNonCombatMove(view);
    m_dirty = true;
}

void GameMap::removeUnitMove(const client::RemoveUnitMoveRequest& view)
{
    m_moves->removeMove(view);
    m_dirty = true;
}

MarkerMove& GameMap::findMove(const UnitMoveId& move) const
{
    return m_moves->findMove(move);
}

void GameMap::moveChosenTo(const UnitMoveId& move, const Location& where)
{
    m_moves->moveChosenTo(move, where);
}

void GameMap::clearMoveHandle() noexcept
{
    m_moves->clearMoveHandle();
}

void GameMap::settleAll()
{
    m_spaces.settleMarkers();
    m_dirty = true;
}

void GameMap::updateView(const client::UpdateViewRequest& view)
{
    // The scroll is limited at the old scale; zoom then holds the point that this brought to the
    // centre.
    scroll(view.getScrollX(), view.getScrollY());
    zoom(static_cast<double>(view.getZoomChange()));
}

void GameMap::processInput()
{
    // Requests are only noted while the queue is emptied, so ten of them still lead to one fit and
    // one frame.
    bool full = false;
    bool partial = false;
    while (!m_events->empty()) {
        const GameMapEvent& event = m_events->front();
        const TagItem* tags = event.getTags();
        switch (event.getKind()) {
        case KIND_REDRAW:
            full = true;
            break;
        case KIND_UPDATE:
            partial = true;
            break;
        case KIND_DRAG_ENDED:
            setDragging(false);
            break;
        case KIND_DRAG_INPUT:
            drag(ButtonState(static_cast<uint16_t>(ui::getTagData(MAP_Code, 0, tags)),
                     static_cast<uint16_t>(ui::getTagData(MAP_Qualifier, 0, tags))),
                Location(tagValue16(MAP_MouseX, tags), tagValue16(MAP_MouseY, tags)));
            break;
        case KIND_DRAG_WHEEL:
            // The wheel counts only during a drag; a value of 2 adds 2 * 0.0005 = 0.001 to the
            // scale.
            if (m_dragging)
                zoom(tagValue16(MAP_WheelY, tags) * ZOOM_STEP);
            break;
        default:
            break;
        }
        // Popped only after the switch, because event and tags refer to the front entry until
        // then.
        m_events->pop();
    }
    // fit comes before the placing, which needs the canvases and the gadget's rectangle.
    if (full)
        fit(getRenderArea());
    if (full || partial)
        showAtPresent();
}

// A drag's end comes with a full redraw, which its notification brings after the end.
void GameMap::redrawn()
{
    if (m_dragging || !getWindow())
        return;
    fit(getRenderArea());
    showAtPresent();
}

// However many batches of views and drag steps come before the display's next present, the map
// draws one frame for it, from what they left; each is placed at once, so that clicks find it.
void GameMap::showAtPresent()
{
    place();
    if (m_frameWork != 0)
        return;
    m_frameWork = ui::scheduleBeforePresent([this] {
        // Cleared before drawing, so that a later change can schedule the next frame and the
        // destructor does not cancel work that has already run.
        m_frameWork = 0;
        // The map may have left its window between the scheduling and the present.
        if (getWindow())
            render(getRenderArea());
    });
}

void GameMap::place()
{
    // m_dirty stays set through a drag, so the placement is made up for afterwards.
    if (m_dragging || !m_dirty || !m_shown.canvas || !m_shown.overlay)
        return;
    if (m_visibleDirty) {
        // Which spaces are visible depends on the viewport and the gadget's size, so a change of
        // markers alone skips this step.
        m_spaces.updateVisible(m_transform.toWorld(m_gadgetRect));
        m_visibleDirty = false;
    }
    m_spaces.layout(m_transform);
    m_moves->updatePaths(m_transform);
    // The debt passes from m_dirty to m_frameDue: clicks already find the new layout, while the
    // drawing is still owed.
    m_dirty = false;
    m_frameDue = true;
}

void GameMap::render(const RenderArea& area)
{
    if (m_dragging) {
        if (m_dragPreview) {
            m_dragPreview->draw(area, m_transform);
            ++m_framesShown;
        }
        return;
    }
    // Views that came after showAtPresent placed the map may have set m_dirty again.
    place();
    if (!m_frameDue)
        return;
    // The overlay draws again only where this frame differs from the last one and where the
    // picture was painted again, unless it was painted in whole.
    const bool wholePicture = m_shown.pictureDirty;
    // Both marks are copied first, because paintPicture clears them and showFrame still needs
    // them.
    const std::optional<display::Bounds> repainted = m_shown.pictureDamage;
    paintPicture();
    m_shown.overlay->beginFrame();
    // Later drawing lies on top: battle sites lowest, then the markers, then the moves.
    m_spaces.drawBattleSites(*m_shown.overlay);
    m_spaces.drawMarkers(*m_shown.overlay);
    m_moves->draw(*m_shown.overlay);
    m_shown.overlay->showFrame(m_shown.canvas->getBitMap(), repainted, wholePicture);
    // Only what the frame changed is compared with the gadget's pixels and copied, unless the
    // window drew over the gadget since or the frame changed anywhere.
    if (m_shown.overlay->takeChanges(m_frameChanges) && !m_gadgetOverdrawn)
        area.blit(m_shown.overlay->getBitMap(), m_frameChanges);
    else
        area.blit(m_shown.overlay->getBitMap());
    // The gadget now holds this frame, so the next one may copy its changes alone.
    m_gadgetOverdrawn = false;
    ++m_framesShown;
    m_frameDue = false;
}

void GameMap::resize(const RenderArea& area)
{
    fit(area);
    render(area);
}

void GameMap::fit(const RenderArea& area)
{
    // The drag preview draws into the shown overlay's bitmap, so the canvases must not be
    // exchanged under it.
    if (m_dragging)
        return;
    // The window lays its gadgets out again whenever the tool bar changes: at the same size the
    // territory picture on the canvas is still the one to show, and only what lies over it is
    // drawn again.
    const Size size = area.getSize();
    if (size.width != static_cast<uint32_t>(m_gadgetRect.getWidth())
        || size.height != static_cast<uint32_t>(m_gadgetRect.getHeight()) || !m_shown.canvas) {
        takeCanvases(area);
        // The rectangle starts at (0, 0) wherever the gadget lies in the window, in line with the
        // gadget pixels that gadgetUp works in.
        m_gadgetRect = Rectangle(Location(0, 0), size);
    }
    m_dirty = m_visibleDirty = m_gadgetOverdrawn = true;
}

void GameMap::takeCanvases(const RenderArea& area)
{
    const Size size = area.getSize();
    // The spare pair must match in size and come from the same friend bitmap, which is compared by
    // address.
    const bool spareFits = m_spare.canvas && m_spare.friendBitMap == area.getBitMap()
        && m_spare.canvas->getBitMap().getSize().width == size.width
        && m_spare.canvas->getBitMap().getSize().height == size.height;
    if (!spareFits)
        m_spare = Canvases{std::make_unique<MapCanvas>(area), std::make_unique<OverlayCanvas>(area),
            area.getBitMap(), true, std::nullopt};
    // A gadget going from 800 to 700 wide and back gets its first pair again, with only what came
    // due meanwhile to paint. On the first call the empty pair becomes the spare, and its null
    // canvas fails the test above next time.
    std::swap(m_shown, m_spare);
    // viewportChanged moves the shown pair only, so a spare still has the transform it was put
    // away with.
    m_shown.canvas->setTransform(m_transform);
    m_shown.overlay->setTransform(m_transform);
}

void GameMap::setDragging(bool on)
{
    if (m_dragging == on)
        return;
    if (on) {
        // Without an overlay there is no bitmap for the preview, so the map stays out of the drag.
        if (!m_shown.overlay)
            return;
        // Made before the flag is set, so a throw here leaves the map not dragging.
        m_dragPreview = std::make_unique<DragPreview>(*m_shown.overlay);
        m_dirty = m_dragging = true;
        return;
    }
    m_dragging = false;
    m_dragPreview.reset();
    // Lets place() and render, held back during the drag, lay out and draw the map again.
    m_dirty = true;
}

void GameMap::drag(const ButtonState& buttons, const Location& where)
{
    // The first input has no earlier position to measure from, so it only starts the drag and is
    // stored below.
    if (!m_dragging) {
        setDragging(true);
    } else if (buttons.isShift()) {
        // Moving up from y 200 to y 180 adds 20 * 0.0005 = 0.01 to the scale.
        zoom((s_lastY - where.y) * ZOOM_STEP);
    } else {
        // From (100, 50) to (130, 40) the map scrolls by 30 and -10, following the pointer.
        scroll(static_cast<int16_t>(where.x - s_lastX), static_cast<int16_t>(where.y - s_lastY));
    }
    s_lastX = static_cast<int16_t>(where.x);
    s_lastY = static_cast<int16_t>(where.y);
}

std::shared_ptr<GameMap> makeGameMap(const MapServices& services, const client::OpenViewRequest& view)
{
    return std::make_shared<GameMap>(services, view);
}
