/*
 * Keeps points in a multimap keyed by territory number: read passes the points of a file through
 * add, and find returns one territory's stretch as a Range.
 */
#include "gui/render/PointTable.h"

#include "foundation/xml/XmlReader.h"
#include "gui/render/MapDataFile.h"

void PointTable::add(TerritoryId territory, double x, double y)
{
    // An equal key goes in after those already there, which keeps the order of adding.
    m_points.emplace(territory.value(), Point2D(x, y));
}

PointTable::Range PointTable::find(TerritoryId territory) const
{
    // An unknown territory gives two equal iterators, so hasNext is false at once.
    const auto [begin, end] = m_points.equal_range(territory.value());
    return Range(begin, end);
}

void PointTable::read(const std::string& path, const char* entry, const char* list, const char* item)
{
    MapDataFile::read(path, [&](XmlReader& reader) {
        reader.enter(entry);
        TerritoryId territory;
        reader.read(territory);
        MapDataFile::readList(reader, list, [&] {
            reader.enter(item);
            const Point2D p = MapDataFile::readPoint(reader);
            add(territory, p.x, p.y);
        });
    });
}
