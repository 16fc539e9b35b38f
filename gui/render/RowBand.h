#pragma once

#include <agg_basics.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

// The part of a vertex source that rows of a band (y from top to bottom) are rasterized from: the
// segments that reach into the band and the segment before and after each, in runs of open
// paths with the very vertices the source gives; a closed path's closing edge is a segment of
// it. A row's cells come only from the edges that cross it, and a stroke's edges along a segment
// end at the joins with its neighbours, so the rows of the band come out as from the whole
// source, given that a stroke's corners reach less far than the margin between the band and the
// rows that matter, and that the rasterizer does not close the runs itself.
template <class Source>
class RowBand {
public:
    RowBand(Source& source, double top, double bottom) noexcept
        : m_source(source)
        , m_top(top)
        , m_bottom(bottom)
        , m_allRows(-top == std::numeric_limits<double>::infinity()
              && bottom == std::numeric_limits<double>::infinity())
    {
    }

    void rewind(unsigned pathId)
    {
        m_source.rewind(pathId);
        m_runs.clear();
        m_next = 0;
        m_ended = m_started = false;
    }

    unsigned vertex(double* x, double* y)
    {
        // All rows are the whole source, as it is.
        if (m_allRows)
            return m_source.vertex(x, y);
        while (m_next == m_runs.size()) {
            if (m_ended)
                return agg::path_cmd_stop;
            readPath();
        }
        const Vertex& out = m_runs[m_next++];
        *x = out.x;
        *y = out.y;
        return out.command;
    }

private:
    struct Vertex {
        double x;
        double y;
        unsigned command;
    };

    // Reads the source's next path and lays out its runs.
    void readPath()
    {
        m_points.clear();
        m_runs.clear();
        m_next = 0;
        if (m_started)
            m_points.push_back(m_start);
        m_started = false;
        for (;;) {
            Vertex next{0, 0, 0};
            next.command = m_source.vertex(&next.x, &next.y);
            if (agg::is_stop(next.command)) {
                m_ended = true;
                break;
            }
            if (agg::is_move_to(next.command) && !m_points.empty()) {
                m_start = next;
                m_started = true;
                break;
            }
            if (agg::is_move_to(next.command) || (agg::is_line_to(next.command) && !m_points.empty()))
                m_points.push_back(next);
            else if (agg::is_close(next.command) && m_points.size() > 1)
                m_points.push_back(m_points.front());
        }
        layOutRuns();
    }

    bool reaches(size_t segment) const noexcept
    {
        const double from = m_points[segment].y, to = m_points[segment + 1].y;
        return std::max(from, to) >= m_top && std::min(from, to) <= m_bottom;
    }

    void layOutRuns()
    {
        const size_t segments = m_points.size() < 2 ? 0 : m_points.size() - 1;
        bool running = false;
        for (size_t segment = 0; segment < segments; ++segment) {
            const bool kept = reaches(segment) || (segment > 0 && reaches(segment - 1))
                || (segment + 1 < segments && reaches(segment + 1));
            if (kept && !running)
                m_runs.push_back({m_points[segment].x, m_points[segment].y, agg::path_cmd_move_to});
            if (kept)
                m_runs.push_back({m_points[segment + 1].x, m_points[segment + 1].y, agg::path_cmd_line_to});
            running = kept;
        }
    }

    Source& m_source;
    double m_top;
    double m_bottom;
    bool m_allRows;
    std::vector<Vertex> m_points;
    std::vector<Vertex> m_runs;
    size_t m_next = 0;
    Vertex m_start{0, 0, 0};
    bool m_started = false;
    bool m_ended = false;
};
