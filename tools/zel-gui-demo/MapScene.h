#pragma once

#include "foundation/texts/Catalog.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "server/model/StandardGameData.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MapCanvas;
class NationId;
class OverlayCanvas;
class PrivateImage;
struct TerritoryRecord;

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

// Reads the map data of the process from Data/ under the current directory.
void loadMapData();

// The scene's window, pens, fonts and transform, and its two layers drawn on canvases of that
// window. The map data must be loaded.
class MapScene {
public:
    MapScene(const MapView& view, std::FILE* report);

    RenderArea area() noexcept;
    const MapTransform& transform() const noexcept { return m_transform; }
    const Color& pen(size_t number) const { return *m_pens.at(number); }
    const Font& handleFont() const noexcept { return m_handleFont; }

    // Clear, fills, borders, labels, values and capitals.
    void drawTerritories(MapCanvas& canvas);
    // The territory picture, battle sites, units, moves and the move-size handle.
    void drawFrame(OverlayCanvas& overlay, const MapCanvas& canvas);
    // Both, shown in the window, which is handed over.
    std::unique_ptr<display::BitMap> draw();

private:
    void drawLabels(MapCanvas& canvas, const TerritoryRecord& record);
    void drawCapitalPicture(MapCanvas& canvas, const NationId& nation);
    void drawBattleSites(OverlayCanvas& overlay);
    void drawUnits(OverlayCanvas& overlay);
    void drawMoves(OverlayCanvas& overlay);

    std::FILE* m_report;
    StandardGameData m_data;
    Catalog m_catalog;
    display::ColorMap m_colours;
    std::unique_ptr<display::BitMap> m_window;
    display::RastPort m_windowPort;
    std::vector<std::unique_ptr<Color>> m_pens;
    MapTransform m_transform;
    Font m_nameFont{"DejaVu Sans.font", 12};
    Font m_valueFont{"DejaVu Sans Bold.font", 12};
    Font m_handleFont{"DejaVu Sans Bold.font", 16};
    std::map<uint32_t, std::shared_ptr<PrivateImage>> m_capitals; // by nation
    std::vector<std::shared_ptr<PrivateImage>> m_units;
};

} // namespace demo
