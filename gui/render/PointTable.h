#pragma once

#include "foundation/ids/TerritoryId.h"
#include "gui/toolkit/Point2D.h"

#include <map>
#include <string>

// Points per territory, any number each, in the order they were added; the form of the
// centroid and marker-loci tables.
class PointTable {
public:
    using Map = std::multimap<uint32_t, Point2D>;

    // A walk over one territory's points; stays valid as long as its table.
    class Range {
    public:
        Range(Map::const_iterator begin, Map::const_iterator end) noexcept
            : m_next(begin)
            , m_end(end)
        {
        }
        bool hasNext() const noexcept { return m_next != m_end; }
        const Point2D& next() noexcept { return (m_next++)->second; }

    private:
        Map::const_iterator m_next;
        Map::const_iterator m_end;
    };

    void add(TerritoryId territory, double x, double y);
    Range find(TerritoryId territory) const;
    // Reads entries of the form entry { TerritoryId, list { item { double x, double y } ... } }.
    // Throws data_error with the path.
    void read(const std::string& path, const char* entry, const char* list, const char* item);

private:
    Map m_points;
};
