#pragma once

#include "foundation/ids/UnitMoveId.h"

#include <memory>
#include <vector>

namespace client {
class AddCombatMoveRequest;
class CargoRecord;
class AddNonCombatMoveRequest;
class RemoveUnitMoveRequest;
class UpdateCombatMoveRequest;
class UpdateNonCombatMoveRequest;
} // namespace client

class GameMap;
class Location;
class MapServices;
class MapTransform;
class MarkerMove;
class MoveSizeHandle;
class OverlayCanvas;
class TerritoryId;
class UnitId;

// The moves the server has opened, and the size handle of the move under way. The list owns the
// moves; the views build them, every render recomputes and draws them above the markers, and a
// click on the handle or on a finished move becomes a message under the map's key.
class MarkerMoveLayer {
public:
    MarkerMoveLayer(const MapServices& services, GameMap& map);
    ~MarkerMoveLayer();
    MarkerMoveLayer(const MarkerMoveLayer&) = delete;
    MarkerMoveLayer& operator=(const MarkerMoveLayer&) = delete;

    // An unknown unit, territory or target move throws bad_id, a missing target step
    // std::out_of_range; a move being added is then dropped.
    void addCombatMove(const client::AddCombatMoveRequest& view);
    void addNonCombatMove(const client::AddNonCombatMoveRequest& view);
    // A move the layer does not hold is ignored; one rebuilt up to a failure keeps that much.
    void updateCombatMove(const client::UpdateCombatMoveRequest& view);
    void updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view);
    // The handle stays.
    void removeMove(const client::RemoveUnitMoveRequest& view);

    std::shared_ptr<MarkerMove> getMove(const UnitMoveId& id) const noexcept;
    // Throws bad_id naming "UnitMoveId".
    MarkerMove& findMove(const UnitMoveId& id) const;
    const std::vector<std::shared_ptr<MarkerMove>>& getMoves() const noexcept { return m_moves; }
    const MoveSizeHandle* getHandle() const noexcept { return m_handle.get(); }

    // The move's line ends at the point from now on, and a new hidden handle stands there.
    void moveChosenTo(const UnitMoveId& id, const Location& location);
    void clearMoveHandle() noexcept;
    // True when the handle or a move took the click.
    bool handleClick(const Location& location);
    void updatePaths(const MapTransform& transform);
    void draw(OverlayCanvas& overlay);

private:
    std::shared_ptr<MarkerMove> findShared(const UnitMoveId& id) const;
    std::shared_ptr<MarkerMove> makeMove(const UnitMoveId& id, const UnitId& unit);
    // An update starts the move afresh from its unit; null for a move the layer does not hold.
    std::shared_ptr<MarkerMove> restartMove(const UnitMoveId& id, const UnitId& unit);
    void addUnladedMove(MarkerMove& move, const client::CargoRecord& cargo, const TerritoryId& territory);
    void finishUpdate(const MarkerMove& move, uint32_t size, uint32_t largest);
    void applyHandleRule(const MarkerMove& move, uint32_t size, uint32_t largest);
    bool hasOpenMove() const noexcept;

    const MapServices& m_services;
    GameMap& m_map;
    std::vector<std::shared_ptr<MarkerMove>> m_moves;
    std::unique_ptr<MoveSizeHandle> m_handle;
    bool m_unordered = false;
};
