#pragma once

#include "gui/map/DeployedMarkerAdapter.h"
#include "gui/map/GameSpaceAdapter.h"
#include "gui/map/GameSpaceList.h"
#include "gui/map/MobilizedMarkerAdapter.h"
#include "gui/toolkit/Box.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/ReActionGameMap.h"
#include "gui/toolkit/Rectangle.h"
#include "platform/display/Bounds.h"

#include <boost/signals2/connection.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace display {
class BitMap;
} // namespace display

namespace client {
class AddCombatMoveRequest;
class AddNonCombatMoveRequest;
class RemoveUnitMoveRequest;
class UpdateCombatMoveRequest;
class UpdateNonCombatMoveRequest;
class AddUnitRequest;
class OpenViewRequest;
class RemoveUnitRequest;
class StartGameRequest;
class StopNonCombatMovementRequest;
class StopUnitDeploymentRequest;
class UpdateDeployedUnitsRequest;
class UpdateUnitRequest;
class StartCombatRequest;
class StopLandBattleRequest;
class StopRaidBattleRequest;
class StopSeaBattleRequest;
class UpdateCombatRequest;
class UpdateTerritoryRequest;
class UpdateViewRequest;
} // namespace client

class ButtonState;
class CombatTarget;
class DeployedMarker;
class DragPreview;
class GameMapEventQueue;
class MapCanvas;
class MapServices;
class MarkerMove;
class MarkerMoveLayer;
class MobilizedMarker;
class OverlayCanvas;
class RenderArea;
class NationId;
class SystemSignal;
class UnitId;
class UnitMoveId;
class UnitType;

// The gadget that shows the board. The toolkit's notifications are only queued; the wait loop
// works them off, so input handling never draws. The territory picture is cached and repainted
// only when the territories or the viewport changed; each frame is composed off screen just
// before the display's present and shown in one copy.
class GameMap : public ReActionGameMap {
public:
    static constexpr double START_SCALE = 0.0095;
    static constexpr double SMALLEST_SCALE = 0.005;
    static constexpr double LARGEST_SCALE = 0.033;
    // The change of scale per pixel of a Shift-drag and per step of the wheel.
    static constexpr double ZOOM_STEP = 0.0005;

    enum Edge { TOP = 0, BOTTOM = 1, RIGHT_END = 2, LEFT_END = 3 };

    // One space per territory of the view, one marker per unit record. Throws bad_id naming
    // "TerritoryType" or "TerritoryId" for a record the map cannot show, "NationId" or "UnitType"
    // for a unit without pictures, std::bad_alloc as the gadget does.
    GameMap(const MapServices& services, const client::OpenViewRequest& view);
    ~GameMap() override;

    // A click (a press released before it became a drag) at a point in the window: an edge
    // strip jumps to that end of the board; else the moves' size handle or a finished move takes
    // it; else the marker under it is told, or else the territory.
    void gadgetUp(const ButtonState& buttons, const Location& where) override;
    // The toolkit's attach, then every space lays out its markers when they changed.
    void attach() override;
    // A notification with a kind is queued with a copy of its tags; throws std::bad_alloc when
    // the copy cannot be made, and then queues nothing.
    void update(const TagItem* tags) override;

    // Every space lays out its markers when they changed, then the toolkit brings the gadget up
    // to date when anything changed.
    void refresh();
    // Nothing before the first full redraw. A map narrower (lower) than the gadget is centred
    // and does not move that way; a larger one stops with its edge on the gadget's.
    void scroll(int dx, int dy);
    // The scale stays within its limits; the map point under the gadget's centre stays there.
    void zoom(double delta);
    // One of Edge; nothing before the first full redraw or for another value.
    void scrollToEdge(int edge);

    // Throws bad_id naming "TerritoryId" when the map has no such territory.
    GameSpace& getGameSpace(const TerritoryId& territory) const { return m_spaces.getGameSpace(territory); }
    const Box& getMapBox() const noexcept { return m_mapBox; }
    const MapTransform& getTransform() const noexcept { return m_transform; }
    const GameSpaceList& getSpaces() const noexcept { return m_spaces; }

    // The views that change territories and the viewport; none draws.
    void updateTerritory(const client::UpdateTerritoryRequest& view);
    void startCombat(const client::StartCombatRequest& view);
    void updateCombat(const client::UpdateCombatRequest& view);
    // The battle's territory must be the map's (bad_id naming "TerritoryId"); the battle sites
    // stay until the next start or update of combat.
    void stopLandBattle(const client::StopLandBattleRequest& view);
    void stopSeaBattle(const client::StopSeaBattleRequest& view);
    void stopRaidBattle(const client::StopRaidBattleRequest& view);
    // Scrolls by the view's x and y, then adds its zoom value to the scale as it is.
    void updateView(const client::UpdateViewRequest& view);

    // The unit markers. Throws bad_id naming "UnitId" when the map has no such unit, and
    // changes nothing then.
    MobilizedMarker& findMarker(const UnitId& unit) const;
    // Null when the map has no such unit.
    MobilizedMarker* getMarker(const UnitId& unit) const noexcept;
    const std::vector<std::unique_ptr<MobilizedMarker>>& getMobilizedMarkers() const noexcept { return m_mobilizedMarkers; }
    const std::vector<std::unique_ptr<DeployedMarker>>& getDeployedMarkers() const noexcept { return m_deployedMarkers; }
    // The views that change markers; none draws. An unknown territory or unit throws bad_id and
    // the view ends there.
    void addUnit(const client::AddUnitRequest& view);
    void removeUnit(const client::RemoveUnitRequest& view);
    void updateUnit(const client::UpdateUnitRequest& view);
    // The placed-unit markers follow the list: one per unit type and territory.
    void updateDeployedUnits(const client::UpdateDeployedUnitsRequest& view);
    // Every territory settles its markers; the stop of placement also deletes the placed ones.
    void stopNonCombatMovement(const client::StopNonCombatMovementRequest& view);
    void startGame(const client::StartGameRequest& view);
    void stopUnitDeployment(const client::StopUnitDeploymentRequest& view);

    // The moves on the map (see MarkerMoveLayer); none draws.
    void addCombatMove(const client::AddCombatMoveRequest& view);
    void addNonCombatMove(const client::AddNonCombatMoveRequest& view);
    void updateCombatMove(const client::UpdateCombatMoveRequest& view);
    void updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view);
    void removeUnitMove(const client::RemoveUnitMoveRequest& view);
    // Throws bad_id naming "UnitMoveId".
    MarkerMove& findMove(const UnitMoveId& move) const;
    // The move's line ends at the point in the gadget, and its size handle stands there.
    void moveChosenTo(const UnitMoveId& move, const Location& where);
    void clearMoveHandle() noexcept;
    MarkerMoveLayer& getMoveLayer() const noexcept { return *m_moves; }
    // Null before the first full redraw.
    const OverlayCanvas* getOverlay() const noexcept { return m_shown.overlay.get(); }

    // The wait loop's part: works off every queued notification; when one asks for a redraw,
    // places the markers and moves at once, so that clicks and the dump find them where they
    // are, and draws the frame at the display's next present, once however often it is asked
    // for until then. Throws no_window when a full redraw comes and the gadget is in no open
    // window.
    void processInput();
    // At once: only the drag preview while dragging; else the frame when anything is to be
    // redrawn.
    void render(const RenderArea& area);
    // Canvases of the area's size when it changed, and the territory picture on them; then all
    // that lies over the picture is redrawn, at once.
    void resize(const RenderArea& area);
    void setDragging(bool on);
    // The first pointer input of a drag starts it; each further one scrolls by the pointer's
    // way, or zooms by its way up while Shift is held.
    void drag(const ButtonState& buttons, const Location& where);

    bool isDragging() const noexcept { return m_dragging; }
    // Whether a frame is to be drawn.
    bool isDirty() const noexcept { return m_dirty || m_frameDue; }
    // Whether the territory picture is to be painted again, in whole or in part.
    bool isPictureDirty() const noexcept { return m_shown.pictureDirty || m_shown.pictureDamage; }
    bool hasDragPreview() const noexcept { return m_dragPreview != nullptr; }
    const Rectangle& getGadgetRect() const noexcept { return m_gadgetRect; }
    // How many frames the map has copied to its gadget.
    uint64_t getFramesShown() const noexcept { return m_framesShown; }

    // The map as a test reads it, in screen pixels (window pixels while in no window), one line each (a box is "x,y WxH"; "at x,y"
    // is a pixel a click there reaches the thing by, left out when none does):
    //   map <gadget box> view <left>,<top> <right>,<bottom> scale <map units per pixel>
    //   territory <TerritoryId> "<full name>" <box> at x,y     each visible territory ("" for sea)
    //   marker <UnitId> territory <TerritoryId> type <UnitType> count <n> <box> at x,y
    //   placed territory <TerritoryId> type <UnitType> count <n> <box> at x,y
    //   move <UnitMoveId> target <box> at x,y                  the target only when it has a marker
    // Empty before the first full redraw.
    std::string dump() const;
    // The window the map is in (null while in none), whose menus the control channel's dump adds.
    using ReActionGameMap::getWindow;

private:
    void viewportChanged();
    // The window drew its ground under the gadget, maybe just before a present: the frame is
    // drawn in that present, not after the full redraw's notification.
    void redrawn() override;
    // The canvases and the gadget's rectangle for the area, everything over the picture due.
    void fit(const RenderArea& area);
    // The visible spaces, their markers and the moves laid out for the viewport, when anything
    // changed since; the frame is due then.
    void place();
    // Placed now, the frame drawn just before the display's next present.
    void showAtPresent();
    // The territory's fill is to be painted again: the pixels it covers and those just around them,
    // the spare picture too.
    void damagePicture(const GameSpace& space);
    void paintPicture();
    // Canvases of the area's size for the gadget: the spare ones when they have that size, else
    // new ones to be painted in whole. The ones it had become the spare.
    void takeCanvases(const RenderArea& area);
    void stopBattle(const TerritoryId& territory);
    // A new unit marker listened to by the map; throws before anything changes.
    MobilizedMarker& makeMarker(const TerritoryId& territory, const UnitId& unit, const UnitType& type,
        const NationId& nation, uint32_t count, uint32_t movesLeft, const CombatTarget& target);
    void settleAll();

    const MapServices& m_services;
    GameSpaceAdapter m_spaceAdapter;
    MobilizedMarkerAdapter m_mobilizedAdapter;
    DeployedMarkerAdapter m_deployedAdapter;
    GameSpaceList m_spaces;
    // The pictures the map draws on, for one size of its gadget, and what of the territory
    // picture is due: all of it, or a part (none while it is not due in whole).
    struct Canvases {
        std::unique_ptr<MapCanvas> canvas;
        std::unique_ptr<OverlayCanvas> overlay;
        const display::BitMap* friendBitMap = nullptr;
        bool pictureDirty = false;
        std::optional<display::Bounds> pictureDamage;
    };
    // Those shown, and those of the size the gadget had before, kept so that a gadget going back
    // and forth between two sizes (as the tool bar beside it changes) paints only what changed
    // meanwhile.
    Canvases m_shown;
    Canvases m_spare;
    // Something changed since the map was last placed; placed, the frame is due until drawn.
    bool m_dirty = false;
    bool m_frameDue = false;
    bool m_visibleDirty = false;
    // The gadget's pixels may not show the last frame (the window drew its ground there, or the
    // canvases changed): the next frame is copied in whole.
    bool m_gadgetOverdrawn = true;
    // What the frame being drawn changed, kept for its room.
    std::vector<display::Bounds> m_frameChanges;
    bool m_dragging = false;
    Rectangle m_gadgetRect;
    std::unique_ptr<DragPreview> m_dragPreview;
    Box m_mapBox;
    MapTransform m_transform;
    // Destroyed before the spaces, whose stacks they leave.
    std::vector<std::unique_ptr<MobilizedMarker>> m_mobilizedMarkers;
    std::vector<std::unique_ptr<DeployedMarker>> m_deployedMarkers;
    // Destroyed before the markers its moves name and the spaces its own markers stand in.
    std::unique_ptr<MarkerMoveLayer> m_moves;
    std::shared_ptr<SystemSignal> m_inputSignal;
    boost::signals2::scoped_connection m_inputConnection;
    std::unique_ptr<GameMapEventQueue> m_events;
    uint64_t m_framesShown = 0;
    // The display work that draws the frame before the next present; 0 when none waits.
    uint64_t m_frameWork = 0;
};

// The map of an opening view, for the game window's view.
std::shared_ptr<GameMap> makeGameMap(const MapServices& services, const client::OpenViewRequest& view);
