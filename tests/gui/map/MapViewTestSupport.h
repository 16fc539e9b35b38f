#pragma once

// A GameMap of the standard board or of chosen territories, built from its opening view and
// drawn into an area of its own, with the messages it posts recorded.

#include "foundation/texts/Messenger.h"
#include "gui/map/DeployedMarkerChosenMessage.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/toolkit/ButtonState.h"
#include "tests/gui/map/MarkerTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace markertest {

// One stack of an opening view or of an AddUnitRequest.
struct Stack {
    uint32_t territory, unit, type, nation = 1, count = 1, moves = 0, target = 1;
    std::vector<Cargo> cargo = {};
};

// The seven fields of a unit record, then its carried units in the list's own element.
inline std::string unitFields(const Stack& u, const char* list, const char* item)
{
    return element("TerritoryId", u.territory) + element("UnitId", u.unit) + element("UnitType", u.type)
        + element("NationId", u.nation) + element("uint32", u.count) + element("uint32", u.moves)
        + element("CombatTarget", u.target) + cargoList(list, item, u.cargo);
}

// Every stack of a new standard game, its UnitId 100 above its stack number, with its cargo.
inline std::vector<Stack> standardUnits()
{
    const StandardGameData data;
    std::vector<Stack> units;
    for (uint32_t i = 0; i < data.unitCount(); ++i) {
        const ::UnitRecord& r = *data.unitRecord(i);
        Stack unit{r.territory->value(), 100 + r.stack, r.unitType->value(), r.nation->value(), r.count};
        for (uint32_t c = 0; c < data.cargoCount(); ++c) {
            const CargoRecord& cargo = *data.cargoRecord(c);
            if (cargo.carrier == r.stack)
                unit.cargo.push_back({cargo.unitType->value(), cargo.nation->value(), cargo.count});
        }
        units.push_back(unit);
    }
    return units;
}

// The standard board with these units.
inline client::OpenViewRequest openView(const std::vector<Stack>& units)
{
    std::string list;
    for (const Stack& u : units)
        list += "<Unit>" + unitFields(u, "LadedUnitList", "LadedUnit") + "</Unit>";
    std::string territories;
    for (const maptest::Territory& t : maptest::standardTerritories())
        territories += maptest::territoryElement(t);
    return readView<client::OpenViewRequest>(
        "<UnitList>" + list + "</UnitList><TerritoryList>" + territories + "</TerritoryList>");
}

// Every message the map posts under its key, by kind.
class Recorder {
public:
    explicit Recorder(const GameMap* key)
        : m_key(key)
    {
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &Recorder::space));
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &Recorder::mobilized));
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &Recorder::deployed));
    }
    ~Recorder()
    {
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &Recorder::space));
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &Recorder::mobilized));
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &Recorder::deployed));
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void clear()
    {
        spaces.clear();
        mobilizedMarkers.clear();
        deployedMarkers.clear();
    }

    std::vector<GameSpace*> spaces;
    std::vector<MobilizedMarker*> mobilizedMarkers;
    std::vector<DeployedMarker*> deployedMarkers;

private:
    void space(const GameSpaceChosenMessage& message, PublisherKey) { spaces.push_back(message.getGameSpace()); }
    void mobilized(const MobilizedMarkerChosenMessage& message, PublisherKey)
    {
        mobilizedMarkers.push_back(message.getMarker());
    }
    void deployed(const DeployedMarkerChosenMessage& message, PublisherKey)
    {
        deployedMarkers.push_back(message.getMarker());
    }

    const GameMap* m_key;
};

// A map of the standard board in an area of its own size.
class MapScene {
public:
    explicit MapScene(const std::vector<Stack>& units, int width = 900, int height = 600, bool withLoci = true)
        : markers(width, height, withLoci)
        , map(std::make_unique<GameMap>(markers.services, openView(units)))
    {
    }
    // The first full redraw at the start viewport.
    void draw() { map->resize(markers.scene.area()); }
    // The area's pixel at (x, y), without alpha.
    uint32_t shownAt(int x, int y) const { return markers.scene.window->pixelRow(y)[x] & 0xFFFFFF; }
    void click(const Location& at) { map->gadgetUp(ButtonState(), at); }

    MarkerScene markers;
    maptest::MapClass mapClass;
    std::unique_ptr<GameMap> map;
};

} // namespace markertest
