#pragma once

#include "foundation/ids/TerritoryId.h"
#include "gui/render/OutlineTable.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

class Point2D;
class Polygon2D;
class Polyline2D;

// The geometry of the map: per territory an outline (bounds and hit tests) and the polygons
// painted for it, and the border lines stroked over the painted map, each edge once.
class TerritoryOutlines {
public:
    using PolygonList = std::vector<std::shared_ptr<Polygon2D>>;
    using BorderLines = std::vector<std::shared_ptr<Polyline2D>>;

    // Builds the process's tables from the built-in map; fails only without memory.
    static void load();
    // The territory's outline, kept valid until the program ends. Throws bad_id.
    static const Polygon2D* getOutline(TerritoryId territory);
    // What is painted for the territory. Throws bad_id.
    static const PolygonList& getShapes(TerritoryId territory);
    // The border lines of the loaded map (empty before the load).
    static const BorderLines& instance();

    // Tables of their own, built from the given map.
    explicit TerritoryOutlines(const OutlineTable& table);
    ~TerritoryOutlines();

    const Polygon2D* outlineOf(TerritoryId territory) const;
    const PolygonList& shapesOf(TerritoryId territory) const;
    const PolygonList& shapeSequence() const noexcept { return m_sequence; }
    const BorderLines& borders() const noexcept { return m_borders; }

private:
    void addPart(TerritoryId territory, const double* xs, const double* ys, unsigned count);
    void addTerritory(const OutlineRing& ring);
    void buildBorders();
    // Whether the edge a-b belongs to a polygon after the one at this position of the sequence.
    bool isSharedEdge(size_t position, const Point2D& a, const Point2D& b) const;

    std::map<uint32_t, std::shared_ptr<Polygon2D>> m_outlines;
    std::map<uint32_t, PolygonList> m_shapes;
    PolygonList m_sequence;
    BorderLines m_borders;
};
