/*
 * Owns the territories of a map and keeps plain pointers to them in narrower lists: by type, in
 * view, and battle sites. The constructor makes the spaces once; updateVisible then picks those in
 * view, and layout, hit testing and the drawing of territories and markers work on that pick, so
 * it has to run before them. Battle sites and colour updates search all the spaces instead, in
 * view or not.
 */
#include "gui/map/GameSpaceList.h"

#include "client/views/OpenViewRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "foundation/ids/bad_id.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MapServices.h"
#include "gui/map/UnitMarker.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Box.h"
#include "gui/toolkit/Polygon2D.h"

namespace {

constexpr size_t BACKGROUND_PEN = 1;
constexpr size_t BATTLE_SITE_PEN = 27;

} // namespace

GameSpaceList::GameSpaceList(const MapServices& services, const client::OpenViewRequest& view)
    : m_services(services)
{
    for (size_t i = 0; i < view.getTerritoryCount(); ++i) {
        const client::OpenViewRequest::Territory& record = view.getTerritory(i);
        // The other lists point at the spaces themselves, which live on the heap, so growth of
        // m_all does not invalidate them.
        m_all.push_back(std::make_unique<GameSpace>(services, record.getTerritoryId(), record.getTerritoryType(),
            record.getNationId(), record.getProductionValue(), record.isCapital(), record.isImpassable()));
        if (record.getTerritoryType() == TerritoryType::LAND)
            m_landSpaces.push_back(m_all.back().get());
        else if (record.getTerritoryType() == TerritoryType::SEA)
            m_seaSpaces.push_back(m_all.back().get());
        else
            throw bad_id(TerritoryType::NAME);
    }
}

// Defined here because deleting the spaces needs the complete GameSpace, which the header only
// declares.
GameSpaceList::~GameSpaceList() = default;

GameSpace* GameSpaceList::find(const TerritoryId& territory) const noexcept
{
    for (const auto& space : m_all)
        if (space->hasTerritoryId(territory))
            return space.get();
    return nullptr;
}

GameSpace& GameSpaceList::getGameSpace(const TerritoryId& territory) const
{
    if (GameSpace* space = find(territory))
        return *space;
    throw bad_id(TerritoryId::NAME);
}

Widget* GameSpaceList::hitTest(const Location& location) const
{
    // Every visible space is asked for a marker before any outline is tried, so a marker that
    // reaches over a neighbouring territory wins against it. Going backwards asks land before sea.
    for (auto space = m_visible.rbegin(); space != m_visible.rend(); ++space)
        if (Widget* marker = (*space)->findMarkerAt(location))
            return marker;
    for (auto space = m_visible.rbegin(); space != m_visible.rend(); ++space)
        if ((*space)->contains(location))
            return (*space)->widgetAt(location);
    return nullptr;
}

void GameSpaceList::updateVisible(const Box& area)
{
    m_visible.clear();
    // This order decides drawing and, reversed, hit testing: land comes over sea.
    for (const auto* group : {&m_seaSpaces, &m_landSpaces})
        for (GameSpace* space : *group) {
            const bool visible = space->getBounds().intersects(area);
            // Spaces out of view are told so too, or they would keep the flag of an earlier area.
            space->setVisible(visible);
            if (visible)
                m_visible.push_back(space);
        }
}

void GameSpaceList::layout(const MapTransform& transform)
{
    // A space that comes into view later gets its transform only from the next layout after
    // updateVisible.
    for (GameSpace* space : m_visible)
        space->setTransform(transform);
}

void GameSpaceList::drawTerritories(MapCanvas& canvas) const
{
    canvas.clearPaths();
    canvas.clear(*m_services.getPen(BACKGROUND_PEN));
    for (const GameSpace* space : m_visible)
        space->paint(canvas);
    canvas.fillPaths();
    canvas.strokeBorders(TerritoryOutlines::instance());
    // A second pass, so that no neighbour's fill or border covers a label.
    for (const GameSpace* space : m_visible)
        space->paintLabels(canvas);
}

void GameSpaceList::drawBattleSites(OverlayCanvas& overlay) const
{
    overlay.clearPaths();
    const Color& pen = *m_services.getPen(BATTLE_SITE_PEN);
    for (const GameSpace* site : m_battleSites)
        overlay.addBattleSite(const_cast<Polygon2D*>(site->getPolygon()), pen);
    overlay.drawBattleSites();
}

void GameSpaceList::drawMarkers(OverlayCanvas& overlay) const
{
    for (const GameSpace* space : m_visible)
        space->paintMarkers(overlay);
}

void GameSpaceList::updateSpaces()
{
    for (const auto& space : m_all)
        space->update();
}

void GameSpaceList::settleMarkers()
{
    for (const auto& space : m_all)
        space->settleMarkers();
}

template <class View>
void GameSpaceList::takeBattleSites(const View& view)
{
    // Both combat views offer the same two calls, so one template serves them; the old sites go
    // even when the view has none.
    m_battleSites.clear();
    for (size_t i = 0; i < view.getBattleSiteCount(); ++i)
        if (GameSpace* space = find(view.getBattleSite(i)))
            m_battleSites.push_back(space);
}

void GameSpaceList::setBattleSites(const client::StartCombatRequest& view)
{
    takeBattleSites(view);
}

void GameSpaceList::setBattleSites(const client::UpdateCombatRequest& view)
{
    takeBattleSites(view);
}

const GameSpace* GameSpaceList::updateTerritory(const client::UpdateTerritoryRequest& view)
{
    GameSpace* space = find(view.getTerritoryId());
    return space && space->updateColour(view.getTerritoryType(), view.getNationId()) ? space : nullptr;
}
