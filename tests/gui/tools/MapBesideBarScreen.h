#pragma once

// For the tests of the phase controllers: the tool bar's screen with a real map of the standard
// territories in the map's place, made with the core's pens, fonts and cursors. Clicks reach the
// controllers as the map's adapters post them: as messages under the map's key.

#include "ToolBarScreen.h"

#include "gui/app/GuiMapServices.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/toolkit/Location.h"
#include "tests/gui/map/MapTestSupport.h"

#include <memory>

namespace test {

class MapBesideBarScreen : public ToolBarScreen {
protected:
    // The map and the controller go before the core and the window that show them.
    ~MapBesideBarScreen() override { dropMap(); }

    // Starts the core (and the scripted server's connection) with the map beside the bar.
    GuiInterface& open()
    {
        maptest::loadMapData();
        GuiInterface& gui = start();
        services = std::make_unique<GuiMapServices>(gui);
        gameMap = std::make_shared<GameMap>(*services, maptest::openView(maptest::standardTerritories()));
        map->add(gameMap);
        window->reattach();
        settle();
        return gui;
    }
    void dropMap()
    {
        controller.reset();
        if (gameMap && map)
            map->remove(gameMap);
        gameMap.reset();
    }
    // The server's code, once the map is gone.
    int finish()
    {
        dropMap();
        return serverResult();
    }

    // The id of the n-th territory of that type, 1 land, 2 sea, from 0.
    static uint32_t territoryOf(uint32_t type, size_t n = 0)
    {
        for (const maptest::Territory& t : maptest::standardTerritories())
            if (t.type == type && n-- == 0)
                return t.id;
        return 0;
    }
    // A click on the territory as its adapter posts it, under the key given (the map's unless
    // another).
    void chooseSpace(uint32_t territory, const void* key = nullptr)
    {
        const Location at{10, 10};
        const GameSpaceChosenMessage message(&gameMap->getGameSpace(TerritoryId(territory)), &at);
        Messenger::instance().post(key ? key : gameMap.get(), message);
    }
    // The cursor over the middle of the map.
    const Cursor* mapCursor() const { return gameMap->cursorAt(Location{200, 200}); }

    std::unique_ptr<GuiMapServices> services;
    std::shared_ptr<GameMap> gameMap;
    std::unique_ptr<PhaseController> controller;
};

} // namespace test
