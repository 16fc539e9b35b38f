#pragma once

// The map's part of the client's dump (GameMap::dump): its territories, markers and moves with
// the pixel a click reaches each by, as a user finds them on the board.

#include "tests/support/DumpSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct MapPixel {
    int x = 0;
    int y = 0;
};

struct MapThing {
    // "territory", "marker", "placed" or "move".
    std::string kind;
    // The TerritoryId, UnitId (a marker), UnitMoveId (a move); 0 for a placed marker.
    uint32_t id = 0;
    std::string name;
    uint32_t territory = 0;
    uint32_t type = 0;
    uint32_t count = 0;
    DumpBox box;
    std::optional<MapPixel> at;
};

struct MapDump {
    std::optional<DumpBox> gadget;
    // The part of the world the gadget shows and its scale, as the dump writes them.
    std::string view;
    std::vector<MapThing> things;

    // The first of the kind that the test accepts; none when none does.
    template <class Test>
    std::optional<MapThing> find(const std::string& kind, Test test) const
    {
        for (const MapThing& thing : things)
            if (thing.kind == kind && test(thing))
                return thing;
        return std::nullopt;
    }
    std::optional<MapThing> territory(const std::string& name) const
    {
        return find("territory", [&](const MapThing& t) { return t.name == name; });
    }
    std::optional<MapThing> territory(uint32_t id) const
    {
        return find("territory", [&](const MapThing& t) { return t.id == id; });
    }
    std::optional<MapThing> marker(uint32_t unit) const
    {
        return find("marker", [&](const MapThing& t) { return t.id == unit; });
    }
    // A marker of the unit type standing in the territory.
    std::optional<MapThing> marker(uint32_t territory, uint32_t type) const
    {
        return find("marker", [&](const MapThing& t) { return t.territory == territory && t.type == type; });
    }
    std::optional<MapThing> move(uint32_t id) const
    {
        return find("move", [&](const MapThing& t) { return t.id == id; });
    }
};

namespace detail {

// " x,y WxH" starting at the text's position; moves the position past it.
inline std::optional<DumpBox> readBox(const std::string& line, size_t& at)
{
    DumpBox box;
    int used = 0;
    if (at >= line.size()
        || std::sscanf(line.c_str() + at, " %d,%d %dx%d%n", &box.left, &box.top, &box.width, &box.height, &used) != 4)
        return std::nullopt;
    at += static_cast<size_t>(used);
    return box;
}

inline std::optional<MapPixel> readAt(const std::string& line, size_t at)
{
    MapPixel pixel;
    const auto mark = line.find(" at ", at);
    if (mark == std::string::npos || std::sscanf(line.c_str() + mark, " at %d,%d", &pixel.x, &pixel.y) != 2)
        return std::nullopt;
    return pixel;
}

// The number after " word ".
inline uint32_t field(const std::string& line, const std::string& word)
{
    const auto mark = line.find(" " + word + " ");
    return mark == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(line.substr(mark + word.size() + 2)));
}

} // namespace detail

inline MapDump readMapDump(const std::string& dump)
{
    MapDump map;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string kind = line.substr(0, line.find(' '));
        size_t at = kind.size();
        if (kind == "map") {
            map.gadget = detail::readBox(line, at);
            map.view = line.substr(std::min(at, line.size()));
            continue;
        }
        if (kind != "territory" && kind != "marker" && kind != "placed" && kind != "move")
            continue;
        MapThing thing;
        thing.kind = kind;
        if (kind != "placed") {
            size_t used = 0;
            thing.id = static_cast<uint32_t>(std::stoul(line.substr(at + 1), &used));
            at += used + 1;
        }
        if (kind == "territory") {
            const auto open = line.find('"', at), close = line.find('"', open + 1);
            thing.name = line.substr(open + 1, close - open - 1);
            at = close + 1;
        } else if (kind == "move") {
            const auto target = line.find(" target", at);
            if (target == std::string::npos) {
                map.things.push_back(thing);
                continue;
            }
            at = target + 7;
        } else {
            thing.territory = detail::field(line, "territory");
            thing.type = detail::field(line, "type");
            thing.count = detail::field(line, "count");
            at = line.find(" count ") + 7;
            at = line.find(' ', at);
        }
        if (auto box = detail::readBox(line, at))
            thing.box = *box;
        thing.at = detail::readAt(line, at);
        map.things.push_back(thing);
    }
    return map;
}

} // namespace test
