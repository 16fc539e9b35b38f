#pragma once

#include "foundation/xml/XmlReader.h"
#include "gui/render/MapDataFile.h"
#include "gui/toolkit/Box.h"

#include <cstdint>
#include <map>
#include <string>

// One box per identifier; the first entry of an identifier wins. The form of the capital and
// territory label tables.
template <typename Id>
class BoxTable {
public:
    void add(Id id, const Box& box) { m_boxes.emplace(id.value(), box); }
    // The all-zero box when the identifier has none.
    Box getBox(Id id) const
    {
        const auto found = m_boxes.find(id.value());
        return found == m_boxes.end() ? Box() : found->second;
    }
    // Reads entries of the form entry { Id, Box }. Throws data_error with the path.
    void read(const std::string& path, const char* entry)
    {
        MapDataFile::read(path, [&](XmlReader& reader) {
            reader.enter(entry);
            Id id;
            reader.read(id);
            add(id, MapDataFile::readBox(reader));
        });
    }

private:
    std::map<uint32_t, Box> m_boxes;
};
