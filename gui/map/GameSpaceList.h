#pragma once

#include "foundation/ids/TerritoryId.h"

#include <memory>
#include <vector>

namespace client {
class OpenViewRequest;
class StartCombatRequest;
class UpdateCombatRequest;
class UpdateTerritoryRequest;
} // namespace client

class Box;
class GameSpace;
class Location;
class MapCanvas;
class MapServices;
class MapTransform;
class OverlayCanvas;
class Widget;

// The territories of one map: all of them in record order, the sea zones and the land apart,
// those in view, and the battle sites of the combat phase.
class GameSpaceList {
public:
    // One space per territory record, in record order. Throws bad_id naming "TerritoryType" for
    // a record neither land nor sea, and as GameSpace does.
    GameSpaceList(const MapServices& services, const client::OpenViewRequest& view);
    ~GameSpaceList();
    GameSpaceList(const GameSpaceList&) = delete;
    GameSpaceList& operator=(const GameSpaceList&) = delete;

    // Throws bad_id naming "TerritoryId" when the map has no such territory.
    GameSpace& getGameSpace(const TerritoryId& territory) const;
    // A marker of a territory in view under the point (gadget pixels), else the territory in view
    // whose outline holds it, the last drawn first in both cases; null when there is none.
    Widget* hitTest(const Location& location) const;
    // The spaces whose boxes meet the area (touching counts), sea zones first, then land.
    void updateVisible(const Box& area);
    void layout(const MapTransform& transform);
    // Pen 1 over everything, the fills of the visible spaces, the borders, then their capitals
    // and labels.
    void drawTerritories(MapCanvas& canvas) const;
    // The outlines of the battle sites in pen 27, in view or not.
    void drawBattleSites(OverlayCanvas& overlay) const;
    // The markers of the visible spaces, sea zones first.
    void drawMarkers(OverlayCanvas& overlay) const;
    // Every space lays out its markers when they changed.
    void updateSpaces();
    // In every space the markers that arrived join the others.
    void settleMarkers();

    // The battle sites become the view's territories, in order; unknown ones are skipped.
    void setBattleSites(const client::StartCombatRequest& view);
    void setBattleSites(const client::UpdateCombatRequest& view);
    // The territory's fill follows the view; an unknown territory is skipped. The territory
    // whose fill changed; null when none did.
    const GameSpace* updateTerritory(const client::UpdateTerritoryRequest& view);

    size_t size() const noexcept { return m_all.size(); }
    const GameSpace& at(size_t index) const noexcept { return *m_all[index]; }
    const std::vector<GameSpace*>& getVisible() const noexcept { return m_visible; }
    const std::vector<GameSpace*>& getBattleSites() const noexcept { return m_battleSites; }

private:
    GameSpace* find(const TerritoryId& territory) const noexcept;
    template <class View>
    void takeBattleSites(const View& view);

    const MapServices& m_services;
    std::vector<std::unique_ptr<GameSpace>> m_all;
    std::vector<GameSpace*> m_seaSpaces;
    std::vector<GameSpace*> m_landSpaces;
    std::vector<GameSpace*> m_visible;
    std::vector<GameSpace*> m_battleSites;
};
