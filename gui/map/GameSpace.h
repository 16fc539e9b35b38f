#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "gui/map/CentroidList.h"
#include "gui/map/MarkerStack.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Widget.h"

#include <cstdint>
#include <memory>

class Box;
class CapitalMarker;
class Color;
class MapCanvas;
class MapServices;
class MapTransform;
class OverlayCanvas;
class Point2D;
class Polygon2D;
class SpaceLabel;
class UnitMarker;

// One territory or sea zone as the map shows it: its rings filled in its owner's colour, its
// name and value, its capital picture, and the target of clicks inside its main outline.
class GameSpace : public Widget {
public:
    static constexpr int32_t NO_EDGE = 0;

    // From one territory record of the opening view. Throws bad_id naming "TerritoryId" for a
    // territory the outline table does not hold, and as CapitalMarker for a capital.
    GameSpace(const MapServices& services, TerritoryId territory, const TerritoryType& type, const NationId& owner,
        uint32_t value, bool capital, bool impassable);
    ~GameSpace() override;

    // The fill: pen 4 (impassable) or 3 for a sea zone whatever the owner; for land the owner's
    // pen of 6, 7, 5, 8, 9, 10; any other owner or type keeps the fill. Whether the fill changed.
    bool updateColour(const TerritoryType& type, const NationId& owner);
    // Keeps the transform (which must outlive the space) and takes the main outline's rectangle
    // on screen as bounds.
    void setTransform(const MapTransform& transform);
    // Whether the point, in gadget pixels, lies inside the main outline; false before the first
    // transform.
    bool contains(const Location& location) const override;

    // Every ring with outline pen 2 and the fill.
    void paint(MapCanvas& canvas) const;
    // The capital picture, then the name and value.
    void paintLabels(MapCanvas& canvas) const;

    const Point2D* nearestCentroid(const Point2D* point) const noexcept { return m_centroids.nearest(point); }
    bool hasTerritoryId(const TerritoryId& territory) const noexcept { return territory == m_territory; }
    const TerritoryId& getTerritoryId() const noexcept { return m_territory; }
    const Polygon2D* getPolygon() const noexcept { return m_outline; }
    const Box& getBounds() const noexcept;
    // The map box of all that paint fills for the territory.
    Box getPaintedBounds() const noexcept;
    int32_t getEdgeSide() const noexcept { return m_edgeSide; }
    bool isOnEdge() const noexcept { return m_edgeSide != NO_EDGE; }
    bool isVisible() const noexcept { return m_visible; }
    void setVisible(bool visible) noexcept { m_visible = visible; }
    bool isImpassable() const noexcept { return m_impassable; }
    const Color* getFill() const noexcept { return m_fill; }
    const SpaceLabel* getLabel() const noexcept { return m_label.get(); }
    const CapitalMarker* getCapital() const noexcept { return m_capital.get(); }

    // The unit markers standing here. A marker joins and leaves by itself; the stack is laid out
    // again at the next update, transform or settling.
    void addMarker(UnitMarker* marker);
    void removeMarker(UnitMarker* marker);
    // Lays the markers out when they changed.
    void update() override;
    // The markers that arrived join the others, in their order.
    void settleMarkers();
    // The markers laid out by the transform, without moving the space itself.
    void layoutMarkers(const MapTransform& transform);
    UnitMarker* findMarkerAt(const Location& location) const { return m_markers.markerAt(location); }
    bool holdsMarker(const UnitMarker* marker) const noexcept { return m_markers.holds(marker); }
    void paintMarkers(OverlayCanvas& overlay) const { m_markers.paint(overlay); }
    const MarkerStack& getMarkers() const noexcept { return m_markers; }

private:
    const MapServices& m_services;
    TerritoryId m_territory;
    const Polygon2D* m_outline;
    const TerritoryOutlines::PolygonList& m_rings;
    const MapTransform* m_transform = nullptr;
    const Color* m_fill = nullptr;
    int32_t m_edgeSide = NO_EDGE;
    CentroidList m_centroids;
    std::unique_ptr<CapitalMarker> m_capital;
    std::unique_ptr<SpaceLabel> m_label;
    MarkerStack m_markers;
    bool m_markersChanged = false;
    bool m_visible = false;
    bool m_impassable;
};
