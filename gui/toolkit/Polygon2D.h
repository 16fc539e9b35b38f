#pragma once

#include "gui/toolkit/Box.h"
#include "gui/toolkit/Point2D.h"

#include <vector>

// A closed outline in map units. The point list repeats the first point at its end; the bounds
// enclose every point. Offers itself to AGG as a vertex source of one closed path.
class Polygon2D {
public:
    class VertexSource {
    public:
        explicit VertexSource(const std::vector<Point2D>* points, unsigned count) noexcept
            : m_points(points)
            , m_count(count)
        {
        }
        void rewind(unsigned = 0) noexcept { m_index = 0; }
        // move_to, line_to ..., then end_poly | close once, then stop.
        unsigned vertex(double* x, double* y) noexcept;

    private:
        const std::vector<Point2D>* m_points;
        unsigned m_count;
        unsigned m_index = 0;
    };

    // Builds the ring of the count points (xs[i], ys[i]); throws std::invalid_argument for
    // a count of 0.
    Polygon2D(const double* xs, const double* ys, unsigned count);
    Polygon2D(const Polygon2D&) = delete;
    Polygon2D& operator=(const Polygon2D&) = delete;

    const std::vector<Point2D>& getPoints() const noexcept { return m_points; }
    const Box& getBounds() const noexcept { return m_bounds; }
    VertexSource& getVertexSource() noexcept { return m_source; }

    // Even-odd rule with half-open edges: points on the left and upper edges of a square are
    // inside, those on its right and lower edges outside.
    bool contains(const Point2D& p) const noexcept;

private:
    std::vector<Point2D> m_points;
    VertexSource m_source;
    Box m_bounds;
};
