#pragma once

#include "gui/map/MovePath.h"
#include "gui/toolkit/Widget.h"

#include <memory>

class GameMap;
class MapServices;
class MapTransform;
class UnitMarker;

// The dashed line from a carrying move's end to the marker of cargo it unloaded on the way. It
// owns that marker and is its parent; its own bounds stay empty and nothing hits it.
class MarkerUnladedMove final : public Widget {
public:
    MarkerUnladedMove(const MapServices& services, const GameMap& map);
    ~MarkerUnladedMove() override;

    void setStart(const GameSpace* space, const Point2D& point) noexcept;
    void setMarker(std::unique_ptr<UnitMarker> marker);
    const UnitMarker* getMarker() const noexcept { return m_marker.get(); }
    void computePath(const MapTransform& transform);
    void draw(OverlayCanvas& overlay) const;

private:
    const MapServices& m_services;
    const GameMap& m_map;
    const GameSpace* m_startSpace = nullptr;
    Point2D m_startPoint;
    std::unique_ptr<UnitMarker> m_marker;
    MovePath m_path;
};

// The centre of the marker's picture in map units, its position laid out first when its territory
// is outside the viewport.
Point2D markerCentre(const UnitMarker& marker, const MapTransform& transform);
