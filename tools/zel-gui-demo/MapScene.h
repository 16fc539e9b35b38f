#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace display {
class BitMap;
}

namespace demo {

// The view of the map the scene draws: the gadget's size, map units per pixel and the offsets.
struct MapView {
    int width = 1024;
    int height = 768;
    double scale = 0.0095;
    int offsetX = 0;
    int offsetY = 0;
};

// The map of a new game as the map gadget shows it: owners' colours, borders, labels, production
// values and capitals, five battle sites, solid and dashed moves (one across the wrap), a move-size
// handle and a few units. Reads the map data and pictures from Data/ under the current directory;
// writes each label and capital that did not fit its box to the report. Throws data_error or
// picture_not_found when the data cannot be read.
std::unique_ptr<display::BitMap> drawMapScene(const MapView& view, std::FILE* report);

} // namespace demo
