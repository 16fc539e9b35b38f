#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "gui/map/MovePath.h"
#include "gui/map/MoveStep.h"

#include <memory>
#include <vector>

class GameMap;
class Location;
class MapServices;
class MapTransform;
class MarkerUnladedMove;
class MobilizedMarker;
class UnitMarker;

// One unit move on the map: a line from the moving units' marker through a point in every
// territory of the move to its target. Markers that others own are named by their unit or move
// and found at use; a move it ends on is held weakly. A step whose marker is gone is drawn at its
// territory's centroid.
class MarkerMove {
public:
    enum TargetKind : uint32_t { NO_TARGET = 0, UNIT = 1, MOVE = 2, OWN_MARKER = 3 };

    MarkerMove(const MapServices& services, const GameMap& map, const UnitMoveId& id);
    ~MarkerMove();
    MarkerMove(const MarkerMove&) = delete;
    MarkerMove& operator=(const MarkerMove&) = delete;

    const UnitMoveId& getUnitMoveId() const noexcept { return m_id; }
    bool hasTarget() const noexcept { return m_hasTarget; }
    uint32_t getTargetKind() const noexcept { return m_targetKind; }
    size_t getStepCount() const noexcept { return m_steps.size(); }
    const UnitMarker* getTargetMarker() const noexcept { return m_targetMarker.get(); }
    const MovePath& getPath() const noexcept { return m_path; }

    // Selects the marker.
    void start(MobilizedMarker& marker);
    void addStep(GameSpace& space);
    void addStepToUnit(GameSpace& space, const UnitId& unit);
    // Adds nothing when the other move has no destination marker.
    void addStepToMove(GameSpace& space, const MarkerMove& other);
    // Each does nothing without a step; else the start marker is unselected and the last step
    // replaced.
    void setTargetUnit(const MobilizedMarker& marker);
    void setTargetMarker(std::unique_ptr<UnitMarker> marker);
    // Throws std::out_of_range when the other move has no such step.
    void setTargetMove(const std::shared_ptr<MarkerMove>& other, uint32_t step);
    void addUnladedMove(std::unique_ptr<UnitMarker> marker);
    // Forgets steps, target and cargo lines; the chosen point stays.
    void reset();
    void setChosenPoint(const Location& location);

    // Throws std::out_of_range for an index at or beyond the steps.
    MoveStep getStep(uint32_t index) const;
    void computePath(const MapTransform& transform);
    void draw(OverlayCanvas& overlay) const;
    bool targetMarkerContains(const Location& location) const;
    bool hitTest(const Location& location) const;

private:
    UnitMarker* markerOf(const MoveStep& step) const;
    // The centroid of the space nearest to the point, or the point itself without one.
    static Point2D nearestPoint(const GameSpace& space, const Point2D& point) noexcept;
    Point2D boundsCentre(const GameSpace& space) const;
    void replaceLastStep(const MoveStep& step, uint32_t kind);
    void unselectStart() const;

    const MapServices& m_services;
    const GameMap& m_map;
    UnitMoveId m_id;
    MovePath m_path;
    std::unique_ptr<UnitMarker> m_targetMarker;
    std::weak_ptr<MarkerMove> m_targetMove;
    uint32_t m_targetStep = 0;
    std::vector<MoveStep> m_steps;
    Point2D m_chosenPoint;
    bool m_hasChosenPoint = false;
    bool m_hasTarget = false;
    uint32_t m_targetKind = NO_TARGET;
    std::vector<std::shared_ptr<MarkerUnladedMove>> m_unladedMoves;
};
