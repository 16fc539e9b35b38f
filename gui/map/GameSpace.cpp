/*
 * Holds what one territory draws and answers clicks with: outline, rings, fill, labels and marker
 * stack. The constructor fetches the shapes and chooses the fill; setTransform must follow before
 * the space has a place on screen or contains a point. Markers that join or leave only set a flag
 * and ask for a redraw, and update then lays the stack out. Shapes, pens and the transform are
 * borrowed, while the capital and the label are owned.
 */
#include "gui/map/GameSpace.h"

#include "gui/map/CapitalMarker.h"
#include "gui/map/MapServices.h"
#include "gui/map/SpaceLabel.h"
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/MapCanvas.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/Polygon2D.h"
#include "platform/DebugOutput.h"

#include <string>

namespace {

constexpr size_t OUTLINE_PEN = 2;
constexpr size_t SEA_PEN = 3;
constexpr size_t IMPASSABLE_SEA_PEN = 4;
constexpr size_t NEUTRAL_PEN = 5;

// The land fill of an owner 1 to 6, else 0.
size_t ownerPen(const NationId& owner) noexcept
{
    // Indexed by the owner's number: 3 gives the neutral pen 5 and 4 gives 8. Number 0 and numbers
    // past the end, such as 9, give 0, which callers read as no pen.
    constexpr size_t pens[] = {0, 6, 7, NEUTRAL_PEN, 8, 9, 10};
    const uint32_t nation = owner.value();
    return nation < std::size(pens) ? pens[nation] : 0;
}

int32_t edgeSideOf(TerritoryId territory)
{
    const int32_t side = EdgeTerritoryTable::getSide(territory);
    return side == EdgeTerritoryTable::EAST || side == EdgeTerritoryTable::WEST ? side : GameSpace::NO_EDGE;
}

} // namespace

GameSpace::GameSpace(const MapServices& services, TerritoryId territory, const TerritoryType& type,
    const NationId& owner, uint32_t value, bool capital, bool impassable)
    : m_services(services)
    , m_territory(territory)
    , m_outline(TerritoryOutlines::getOutline(territory))
    , m_rings(TerritoryOutlines::getShapes(territory))
    , m_centroids(territory)
    , m_markers(services, territory)
    , m_impassable(impassable)
{
    if (capital)
        m_capital = std::make_unique<CapitalMarker>(owner);
    if (type == TerritoryType::LAND) {
        m_label = std::make_unique<SpaceLabel>(services, territory);
        // A value of zero is not passed on to the label.
        if (value != 0)
            m_label->setValue(value);
    }
    m_edgeSide = edgeSideOf(territory);
    // An owner from a remote server or a saved game may be one the map has no colour for: such
    // land shows as neutral rather than without a fill.
    if (type == TerritoryType::LAND && ownerPen(owner) == 0) {
        platform::debugPrint("territory " + std::to_string(territory.value()) + " has an unknown owner "
            + std::to_string(owner.value()) + "; shown as neutral");
        // This must come before updateColour, which keeps the present fill for an owner without a
        // pen. Otherwise the fill would stay null, and paint dereferences it.
        m_fill = services.getPen(NEUTRAL_PEN);
    }
    updateColour(type, owner);
}

GameSpace::~GameSpace() = default;

bool GameSpace::updateColour(const TerritoryType& type, const NationId& owner)
{
    const Color* const before = m_fill;
    if (type == TerritoryType::SEA)
        m_fill = m_services.getPen(m_impassable ? IMPASSABLE_SEA_PEN : SEA_PEN);
    else if (type == TerritoryType::LAND && ownerPen(owner) != 0)
        m_fill = m_services.getPen(ownerPen(owner));
    // Pens are compared by pointer, not by their colour values.
    return m_fill != before;
}

void GameSpace::setTransform(const MapTransform& transform)
{
    m_transform = &transform;
    setBounds(transform.toScreen(m_outline->getBounds()));
    m_markers.setTransform(transform);
}

bool GameSpace::contains(const Location& location) const
{
    // The rectangle is tested first because it is cheaper than the outline. The outline is in map
    // units, so the point is converted before it is tested.
    if (!Widget::contains(location) || !m_transform)
        return false;
    return m_outline->contains(m_transform->toWorld(location));
}

void GameSpace::paint(MapCanvas& canvas) const
{
    const Color& outline = *m_services.getPen(OUTLINE_PEN);
    for (const auto& ring : m_rings)
        canvas.addPath(*ring, outline, *m_fill);
}

void GameSpace::paintLabels(MapCanvas& canvas) const
{
    if (m_capital)
        m_capital->paint(canvas);
    if (m_label)
        m_label->draw(canvas);
}

// In map units, unlike the widget's own bounds, which setTransform sets in screen pixels.
const Box& GameSpace::getBounds() const noexcept
{
    return m_outline->getBounds();
}

Box GameSpace::getPaintedBounds() const noexcept
{
    // Starts from the main outline and grows with each ring, since rings may reach beyond it.
    Box bounds = getBounds();
    for (const auto& ring : m_rings)
        bounds.include(ring->getBounds());
    return bounds;
}

void GameSpace::addMarker(UnitMarker* marker)
{
    m_markers.add(marker);
    // Layout waits for update, so several markers arriving in a row cost one layout.
    m_markersChanged = true;
    redraw();
}

void GameSpace::removeMarker(UnitMarker* marker)
{
    m_markers.remove(marker);
    m_markersChanged = true;
    redraw();
}

void GameSpace::update()
{
    if (!m_markersChanged)
        return;
    m_markers.layout();
    m_markersChanged = false;
}

void GameSpace::settleMarkers()
{
    m_markers.settle();
}

void GameSpace::layoutMarkers(const MapTransform& transform)
{
    // The space's own transform and bounds stay as they were, so contains still answers by the
    // earlier transform.
    m_markers.setTransform(transform);
}
