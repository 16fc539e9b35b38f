#pragma once

// The map alone in a test window on a headless screen: the client's pens and fonts, the map data
// read from beside the program, views read from their documents, and the window's notifications
// routed to the map as the toolkit's windows route them.

#include "client/views/OpenViewRequest.h"
#include "client/views/ViewReading.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/xml/XmlReader.h"
#include "gui/map/FontTable.h"
#include "gui/map/GameMap.h"
#include "gui/map/MapServices.h"
#include "gui/map/PenTable.h"
#include "gui/map/ScreenColors.h"
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Location.h"
#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"
#include "server/model/StandardGameData.h"
#include "tests/foundation/xml/XmlTestSupport.h"
#include "tests/gui/toolkit/TestObjects.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace maptest {

// The map data and pictures of the program, read once with the program's directory current.
inline void loadMapData()
{
    static const bool loaded = [] {
        const int previous = platform::changeDirectory(platform::programDirectory());
        TerritoryOutlines::load();
        TerritoryLabels::load();
        TerritoryCentroids::load("Data/Map/TerritoryCentroids.zel");
        EdgeTerritoryTable::load();
        platform::restoreDirectory(previous);
        return true;
    }();
    (void)loaded;
}

// The program's directory is current while it lives: the unit pictures are read from there.
class ProgramDirectory {
public:
    ProgramDirectory()
        : m_previous(platform::changeDirectory(platform::programDirectory()))
    {
    }
    ~ProgramDirectory() { platform::restoreDirectory(m_previous); }
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;

private:
    int m_previous;
};

// A screen's colours on a colour map of its own.
class ColourMapScreen final : public ScreenColors {
public:
    std::unique_ptr<Color> createColor(uint8_t red, uint8_t green, uint8_t blue) const override
    {
        return std::make_unique<Color>(&m_colours, red, green, blue);
    }
    std::unique_ptr<Color> getColor(int) const override { return std::make_unique<Color>(&m_colours, 2); }

private:
    mutable display::ColorMap m_colours;
};

// The client's pen and font tables, without cursors.
class TestServices final : public MapServices {
public:
    const Color* getPen(size_t index) const override { return pens.getPen(index); }
    const Font* getFont(size_t index) const override { return fonts.getFont(index); }
    const Cursor* getCursor(int) const override { return nullptr; }

    ColourMapScreen screen;
    PenTable pens{screen};
    FontTable fonts;
};

// A view read from its body as a connection reads it.
template <class Record>
Record readView(const std::string& body)
{
    Record record;
    const auto root = parseText(DECLARATION + "<Zel><Type>ViewRequest</Type><Id>" + std::to_string(record.getId().value())
        + "</Id>" + body + "</Zel>");
    XmlReader reader(*root);
    reader.enter("Zel");
    std::string type;
    reader.read("Type", type);
    client::ViewRequestId id;
    reader.read(id);
    client::readViewRecord(reader, record);
    return record;
}

// One territory record of an opening view.
struct Territory {
    uint32_t id;
    uint32_t type;
    uint32_t owner;
    uint32_t value = 0;
    bool capital = false;
    bool impassable = false;
};

inline std::string territoryElement(const Territory& t)
{
    const auto number = [](const char* name, uint32_t value) {
        return "<" + std::string(name) + ">" + std::to_string(value) + "</" + name + ">";
    };
    return "<Territory>" + number("TerritoryId", t.id) + number("TerritoryType", t.type) + number("NationId", t.owner)
        + number("uint32", t.value) + number("boolean", t.capital) + number("boolean", t.impassable) + "</Territory>";
}

// An opening view of those territories and no units.
inline client::OpenViewRequest openView(const std::vector<Territory>& territories)
{
    std::string list;
    for (const Territory& t : territories)
        list += territoryElement(t);
    return readView<client::OpenViewRequest>("<UnitList></UnitList><TerritoryList>" + list + "</TerritoryList>");
}

// Every territory of a new standard game with its first owner.
inline std::vector<Territory> standardTerritories()
{
    const StandardGameData data;
    std::vector<Territory> territories;
    for (uint32_t i = 0; i < data.territoryCount(); ++i) {
        const TerritoryRecord& r = *data.territoryRecord(i);
        territories.push_back({r.territory->value(), r.type->value(), r.owner->value(), r.value, r.capital, r.impassable});
    }
    return territories;
}

// The window's IDCMP hook as the toolkit's windows have it: a notification naming a gadget in
// TAG_USER+1 goes to that gadget's update.
struct UpdateHook {
    UpdateHook()
    {
        hook.h_Entry = entry;
        hook.h_Data = this;
    }
    static uintptr_t entry(ui::Hook*, void*, void* raw)
    {
        const auto* message = static_cast<const ui::IntuiMessage*>(raw);
        const auto* tags = static_cast<const TagItem*>(message->IAddress);
        if (message->Class != ui::IDCMP_IDCMPUPDATE || !tags)
            return 0;
        if (auto* gadget = reinterpret_cast<ReActionGadget*>(ui::getTagData(TAG_USER + 1, 0, tags)))
            gadget->update(tags);
        return 0;
    }

    ui::Hook hook{};
};

// The map gadget's class for the time of a test.
struct MapClass {
    MapClass()
        : cls(ReActionGameMap::createClass())
    {
    }
    ~MapClass() { ReActionGameMap::freeClass(cls); }
    MapClass(const MapClass&) = delete;
    MapClass& operator=(const MapClass&) = delete;

    ui::IClass* cls;
};

// Where the map gadget sits in its window and how large it is.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 900;
    int height = 600;
};

// A map of the view in an open window on a headless screen large enough for it.
class MapWindow {
public:
    MapWindow(const client::OpenViewRequest& view, const Placement& place)
        : place(place)
        , headless(options(place))
        , windowTags{{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())},
              {ui::WA_Left, 0},
              {ui::WA_Top, 0},
              {ui::WA_Width, static_cast<uintptr_t>(place.left + place.width)},
              {ui::WA_Height, static_cast<uintptr_t>(place.top + place.height)},
              {ui::WA_Borderless, 1},
              {ui::WA_IDCMP, 0x048C0150},
              {ui::WINDOW_IDCMPHook, reinterpret_cast<uintptr_t>(&hook.hook)},
              {ui::WINDOW_IDCMPHookBits, ui::IDCMP_IDCMPUPDATE},
              {TAG_END, 0}}
        , window("window.class", windowTags)
    {
        loadMapData();
        {
            const ProgramDirectory program;
            map = std::make_unique<GameMap>(services, view);
        }
        map->setAttrs({{ui::GA_Left, static_cast<uintptr_t>(place.left)}, {ui::GA_Top, static_cast<uintptr_t>(place.top)},
            {ui::GA_Width, static_cast<uintptr_t>(place.width)}, {ui::GA_Height, static_cast<uintptr_t>(place.height)}});
        ui::Msg open{ui::WM_OPEN};
        opened = reinterpret_cast<ui::Window*>(ui::doMethod(window.getObject(), &open));
        if (!opened)
            throw std::runtime_error("the window did not open");
        ui::addGadget(opened, map->getObject());
        map->setWindow(&window);
        map->attach();
        headless.settle();
        drain();
    }
    ~MapWindow()
    {
        map.reset();
        ui::Msg close{ui::WM_CLOSE};
        ui::doMethod(window.getObject(), &close);
    }
    MapWindow(const MapWindow&) = delete;
    MapWindow& operator=(const MapWindow&) = delete;

    // Every result of the window's input; a gadget-up of the map reaches it with the pointer's
    // position in the window, as the toolkit's windows hand it on.
    void drain()
    {
        int16_t code = 0;
        ui::wmHandle handle{{ui::WM_HANDLEINPUT}, &code};
        while (const uintptr_t result = ui::doMethod(window.getObject(), &handle))
            if ((result & ui::WMHI_CLASSMASK) == ui::WMHI_GADGETUP) {
                ++gadgetUps;
                map->gadgetUp(ButtonState(static_cast<uint16_t>(code), 0), Location(opened->MouseX, opened->MouseY));
            }
    }
    // One turn of the wait loop, then the display's pass that presents what it drew.
    void turn()
    {
        SystemProcess::instance().wait();
        headless.settle();
    }
    // The toolkit's full redraw, worked off.
    void redraw()
    {
        map->redraw();
        drain();
        turn();
    }
    // Moves the pointer to a point of the gadget.
    void moveTo(int x, int y) { headless.move(opened->LeftEdge + place.left + x, opened->TopEdge + place.top + y); }
    // What the gadget shows.
    std::unique_ptr<display::BitMap> shown() const
    {
        const display::BitMap& all = *opened->RPort->bitMap;
        auto picture = display::p96AllocBitMap(place.width, place.height, 32, nullptr, display::RGBFB_A8R8G8B8);
        for (int y = 0; y < place.height; ++y)
            for (int x = 0; x < place.width; ++x)
                picture->pixelRow(y)[x] = all.pixelRow(place.top + y)[place.left + x];
        return picture;
    }
    uint32_t pixel(int x, int y) const { return opened->RPort->bitMap->pixelRow(place.top + y)[place.left + x] & 0xFFFFFF; }

    Placement place;
    MapClass mapClass;
    ui::testing::Headless headless;
    UpdateHook hook;
    TestServices services;
    TagItem windowTags[10];
    test::TestWindow window;
    std::unique_ptr<GameMap> map;
    ui::Window* opened = nullptr;
    int gadgetUps = 0;

private:
    static ui::testing::Headless::Options options(const Placement& place)
    {
        ui::testing::Headless::Options options;
        // The smallest of the usual modes that holds the window.
        const bool small = place.left + place.width <= 1024 && place.top + place.height <= 768;
        const uint32_t width = small ? 1024 : 1280;
        const uint32_t height = small ? 768 : 1024;
        options.displayId = 1u << 28 | width << 14 | height;
        return options;
    }
};

} // namespace maptest
