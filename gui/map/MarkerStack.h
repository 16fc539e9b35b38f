#pragma once

#include "foundation/ids/TerritoryId.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/Point2D.h"

#include <cstddef>
#include <vector>

class MapServices;
class MapTransform;
class OverlayCanvas;
class UnitMarker;

// The markers standing in one territory, laid out on its marker loci: the settled ones in their
// order, then those that arrived since the last settling in theirs. Markers beyond the loci stand
// over the loci again, from the first, each round a little further right and down, so that they
// stay in the territory; a bar under each marks it as one without a locus of its own. The stack
// owns none of its markers.
class MarkerStack {
public:
    // The territory's loci in file order; none when the map data has none for it.
    MarkerStack(const MapServices& services, TerritoryId territory);
    MarkerStack(const MarkerStack&) = delete;
    MarkerStack& operator=(const MarkerStack&) = delete;

    // Neither lays the stack out.
    void add(UnitMarker* marker);
    // A marker the stack does not hold changes nothing.
    void remove(UnitMarker* marker) noexcept;
    bool holds(const UnitMarker* marker) const noexcept;

    // The first placed marker that the point hits (the one painted underneath), or null.
    UnitMarker* markerAt(const Location& location) const;
    // The placed markers, first to last, then the bar under each marker beyond the loci.
    void paint(OverlayCanvas& overlay) const;
    // The loci on screen, then a layout.
    void setTransform(const MapTransform& transform);
    // Places the markers anew; without loci, none.
    void layout();
    // The arrivals join the settled markers, then a layout.
    void settle();

    bool isEmpty() const noexcept { return m_empty; }
    size_t getLocusCount() const noexcept { return m_loci.size(); }
    const std::vector<Location>& getScreenLoci() const noexcept { return m_screenLoci; }
    const std::vector<UnitMarker*>& getPlaced() const noexcept { return m_placed; }

private:
    bool place(UnitMarker* marker);
    bool placeAll(std::vector<UnitMarker*>& markers);

    const MapServices& m_services;
    std::vector<Point2D> m_loci;
    std::vector<Location> m_screenLoci;
    std::vector<UnitMarker*> m_settled;
    std::vector<UnitMarker*> m_arrivals;
    std::vector<UnitMarker*> m_placed;
    bool m_empty = true;
};
