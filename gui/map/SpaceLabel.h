#pragma once

#include "foundation/ids/TerritoryId.h"
#include "gui/toolkit/Box.h"

#include <cstdint>
#include <optional>
#include <string>

class MapCanvas;
class MapServices;

// A land territory's short name on the map and, when it has one, its production value in a
// badge below the name.
class SpaceLabel {
public:
    // The name from the catalog (which may hold a line break) and the box from the label table
    // (all zero when it has none); no value.
    SpaceLabel(const MapServices& services, TerritoryId territory);

    // The value as the locale writes it.
    void setValue(uint32_t value);
    // The name in font 9 and pen 28, then the badge in font 8, pens 25 and 26.
    void draw(MapCanvas& canvas) const;

    const std::string& getName() const noexcept { return m_name; }
    const std::optional<std::string>& getValueText() const noexcept { return m_value; }
    const Box& getBox() const noexcept { return m_box; }

private:
    const MapServices& m_services;
    std::string m_name;
    Box m_box;
    std::optional<std::string> m_value;
};
