#pragma once

#include "gui/map/FontTable.h"
#include "gui/map/MapServices.h"
#include "gui/map/PenTable.h"
#include "gui/map/ScreenColors.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"

#include <memory>

class Font;
class GameMap;
class MapCanvas;

namespace ui {
struct IClass;
}

namespace demo {

// The view of the map the scene draws: the gadget's size, map units per pixel and how far it is
// scrolled from the opening viewport, in pixels (as far as the map's own scrolling goes).
struct MapView {
    int width = 1024;
    int height = 768;
    double scale = 0.0095;
    int offsetX = 0;
    int offsetY = 0;
};

// A new game's opening as the map gadget shows it: owners' colours, borders, names, production
// values, capitals and every unit of the standard set-up, then five battle sites, moves (one
// across the wrap) and a move-size handle, all drawn by the map itself. Reads the map data and
// pictures from Data/ under the current directory; throws data_error or picture_not_found when
// they cannot be read.
std::unique_ptr<display::BitMap> drawMapScene(const MapView& view);

// Reads the map data of the process from Data/ under the current directory.
void loadMapData();

// The scene's window, the client's pens and fonts on its colours, and the map of the opening in
// it. The map data must be loaded.
class MapScene {
public:
    explicit MapScene(const MapView& view);
    ~MapScene();
    MapScene(const MapScene&) = delete;
    MapScene& operator=(const MapScene&) = delete;

    RenderArea area() noexcept;
    const MapTransform& transform() const noexcept;
    const Color& pen(size_t number) const { return *m_services.getPen(number); }
    const Font& handleFont() const;

    // The territory picture: clear, fills, borders, names, values and capitals.
    void drawTerritories(MapCanvas& canvas) const;
    // The whole frame, shown in the window, which is handed over.
    std::unique_ptr<display::BitMap> draw();

private:
    // The colours of the scene's window.
    class WindowColours final : public ScreenColors {
    public:
        explicit WindowColours(display::ColorMap& colours);
        std::unique_ptr<Color> createColor(uint8_t red, uint8_t green, uint8_t blue) const override;
        std::unique_ptr<Color> getColor(int drawInfoIndex) const override;

    private:
        display::ColorMap& m_colours;
    };
    // The client's pen and font tables on the window's colours, without cursors.
    class Services final : public MapServices {
    public:
        explicit Services(display::ColorMap& colours);
        const Color* getPen(size_t index) const override { return m_pens.getPen(index); }
        const Font* getFont(size_t index) const override { return m_fonts.getFont(index); }
        const Cursor* getCursor(int) const override { return nullptr; }

    private:
        WindowColours m_screen;
        PenTable m_pens;
        FontTable m_fonts;
    };

    // The map gadget's class for the scene's life.
    class MapClass {
    public:
        MapClass();
        ~MapClass();
        MapClass(const MapClass&) = delete;
        MapClass& operator=(const MapClass&) = delete;

    private:
        ui::IClass* m_class;
    };

    void addBattlesAndMoves();

    display::ColorMap m_colours;
    std::unique_ptr<display::BitMap> m_window;
    display::RastPort m_windowPort;
    Services m_services;
    MapClass m_mapClass;
    std::unique_ptr<GameMap> m_map;
};

} // namespace demo
