#pragma once

#include "gui/toolkit/Box.h"
#include "gui/toolkit/Point2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An open line in map units, offered to AGG as a vertex source of one open path.
class Polyline2D {
public:
    class VertexSource {
    public:
        VertexSource(const std::vector<double>* xs, const std::vector<double>* ys) noexcept
            : m_xs(xs)
            , m_ys(ys)
        {
        }
        void rewind(unsigned = 0) noexcept { m_index = 0; }
        // move_to, line_to ..., then end_poly once (not closed), then stop.
        unsigned vertex(double* x, double* y) noexcept;

    private:
        const std::vector<double>* m_xs;
        const std::vector<double>* m_ys;
        size_t m_index = 0;
    };

    Polyline2D() noexcept = default;
    Polyline2D(const Polyline2D&) = delete;
    Polyline2D& operator=(const Polyline2D&) = delete;

    void addPoint(const Point2D& p);
    // Forgets every point.
    void clear() noexcept;
    int32_t getCount() const noexcept { return m_count; }
    // The box of every point; an empty box at the origin for a line without one.
    const Box& getBounds() const noexcept { return m_bounds; }
    Point2D getPoint(size_t index) const { return Point2D(m_xs.at(index), m_ys.at(index)); }
    VertexSource& getVertexSource() noexcept { return m_source; }

private:
    std::vector<double> m_xs;
    std::vector<double> m_ys;
    int32_t m_count = 0;
    Box m_bounds;
    VertexSource m_source{&m_xs, &m_ys};
};
