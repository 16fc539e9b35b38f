#include "MapScene.h"

#include "client/views/AddCombatMoveRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/ViewReading.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "gui/map/GameMap.h"
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Color.h"
#include "server/model/StandardGameData.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace demo {
namespace {

// The move-size handle's font in the client's font table.
constexpr size_t HANDLE_FONT = 12;

// The territories of the scene's battles.
constexpr uint32_t BATTLE_SITES[] = {36, 120, 68, 25, 46};
// The scene's moves: the first stack of the first territory along the path; the first move is
// the one under way, whose handle shows.
const std::vector<std::vector<uint32_t>> MOVES = {{49, 120, 22}, {67, 120}, {3, 68}, {125, 101}, {123, 33}};
constexpr uint32_t HANDLE_SIZE = 3;
constexpr uint32_t HANDLE_LARGEST = 4;

std::string element(const char* name, uint32_t value)
{
    const std::string tag(name);
    return '<' + tag + '>' + std::to_string(value) + "</" + tag + '>';
}

// A view read from its body as the client's connection reads it.
template <class View>
View readView(const std::string& body)
{
    View view;
    const std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Type>ViewRequest</Type>"
        + element("Id", view.getId().value()) + body + "</Zel>";
    ByteBuffer buffer(static_cast<uint32_t>(text.size()));
    buffer.put(text);
    const auto root = XmlParser::parse(buffer);
    XmlReader reader(*root);
    reader.enter("Zel");
    std::string type;
    reader.read("Type", type);
    client::ViewRequestId id;
    reader.read(id);
    client::readViewRecord(reader, view);
    return view;
}

// The unit ids of the scene: each stack's number above this.
constexpr uint32_t FIRST_UNIT = 100;

// A new game's opening as the server sends it: every stack with its cargo, then every territory.
client::OpenViewRequest openingView(const GameData& data)
{
    std::string units;
    for (uint32_t i = 0; i < data.unitCount(); ++i) {
        const UnitRecord& unit = *data.unitRecord(i);
        std::string cargo;
        for (uint32_t c = 0; c < data.cargoCount(); ++c) {
            const CargoRecord& carried = *data.cargoRecord(c);
            if (carried.carrier == unit.stack)
                cargo += "<LadedUnit>" + element("UnitType", carried.unitType->value())
                    + element("NationId", carried.nation->value()) + element("uint32", carried.count) + "</LadedUnit>";
        }
        units += "<Unit>" + element("TerritoryId", unit.territory->value()) + element("UnitId", FIRST_UNIT + unit.stack)
            + element("UnitType", unit.unitType->value()) + element("NationId", unit.nation->value())
            + element("uint32", unit.count) + element("uint32", 0) + element("CombatTarget", 1)
            + (cargo.empty() ? "" : "<LadedUnitList>" + cargo + "</LadedUnitList>") + "</Unit>";
    }
    std::string territories;
    for (uint32_t i = 0; i < data.territoryCount(); ++i) {
        const TerritoryRecord& t = *data.territoryRecord(i);
        territories += "<Territory>" + element("TerritoryId", t.territory->value())
            + element("TerritoryType", t.type->value()) + element("NationId", t.owner->value())
            + element("uint32", t.value) + element("boolean", t.capital) + element("boolean", t.impassable)
            + "</Territory>";
    }
    return readView<client::OpenViewRequest>(
        "<UnitList>" + units + "</UnitList><TerritoryList>" + territories + "</TerritoryList>");
}

// The first stack standing in the territory.
const UnitRecord& stackIn(const GameData& data, uint32_t territory)
{
    for (uint32_t i = 0; i < data.unitCount(); ++i)
        if (data.unitRecord(i)->territory->value() == territory)
            return *data.unitRecord(i);
    throw std::logic_error("the scene's move starts where no unit stands");
}

std::string pathList(const std::vector<uint32_t>& path)
{
    std::string body;
    for (const uint32_t territory : path)
        body += element("TerritoryId", territory);
    return "<PathList>" + body + "</PathList>";
}

// The unit's fields of a move view: unit, type, nation and its moves.
std::string movedUnit(const UnitRecord& unit)
{
    return element("UnitId", FIRST_UNIT + unit.stack) + element("UnitType", unit.unitType->value())
        + element("NationId", unit.nation->value()) + element("uint32", 2);
}

// An open combat move of the whole stack along the path, aimed at nothing.
client::AddCombatMoveRequest combatMove(uint32_t move, const UnitRecord& unit, const std::vector<uint32_t>& path)
{
    return readView<client::AddCombatMoveRequest>(element("UnitMoveId", move) + element("uint32", unit.count)
        + element("uint32", 1) + element("uint32", unit.count) + element("CombatMoveTarget", 0)
        + element("UnitMoveId", 0) + element("uint32", 0) + movedUnit(unit) + element("boolean", 0) + pathList(path));
}

// The move's size as its handle offers it: how many of how many.
client::UpdateCombatMoveRequest sizedMove(uint32_t move, const UnitRecord& unit, const std::vector<uint32_t>& path)
{
    return readView<client::UpdateCombatMoveRequest>(element("UnitMoveId", move) + element("uint32", 0)
        + element("uint32", HANDLE_SIZE) + element("uint32", 1) + element("uint32", HANDLE_LARGEST)
        + element("boolean", 0) + element("TerritoryId", 999) + element("CombatMoveTarget", 0)
        + element("TerritoryId", 0) + element("UnitId", 0) + element("UnitMoveId", 0) + element("uint32", 0)
        + movedUnit(unit) + element("UnitId", 1) + pathList(path));
}

} // namespace

MapScene::WindowColours::WindowColours(display::ColorMap& colours)
    : m_colours(colours)
{
}

std::unique_ptr<Color> MapScene::WindowColours::createColor(uint8_t red, uint8_t green, uint8_t blue) const
{
    return std::make_unique<Color>(&m_colours, red, green, blue);
}

// The window has no draw information: every index names its first pen.
std::unique_ptr<Color> MapScene::WindowColours::getColor(int) const
{
    return std::make_unique<Color>(&m_colours, 2);
}

MapScene::Services::Services(display::ColorMap& colours)
    : m_screen(colours)
    , m_pens(m_screen)
{
}

MapScene::MapClass::MapClass()
    : m_class(ReActionGameMap::createClass())
{
}

MapScene::MapClass::~MapClass()
{
    ReActionGameMap::freeClass(m_class);
}

MapScene::MapScene(const MapView& view)
    : m_window(display::p96AllocBitMap(view.width, view.height, 32, nullptr, display::RGBFB_A8R8G8B8))
    , m_services(m_colours)
    , m_map(std::make_unique<GameMap>(m_services, openingView(StandardGameData())))
{
    m_window->setColorMap(&m_colours);
    m_windowPort.bitMap = m_window.get();
    // The first full redraw sets the opening viewport; from there the scene's scale and offsets.
    m_map->resize(area());
    if (view.scale != m_map->getTransform().getScale())
        m_map->zoom(view.scale - m_map->getTransform().getScale());
    if (view.offsetX != 0 || view.offsetY != 0)
        m_map->scroll(view.offsetX, view.offsetY);
    addBattlesAndMoves();
}

MapScene::~MapScene() = default;

void MapScene::addBattlesAndMoves()
{
    std::string sites;
    for (const uint32_t territory : BATTLE_SITES)
        sites += element("TerritoryId", territory);
    m_map->startCombat(readView<client::StartCombatRequest>(
        element("uint32", 0) + element("uint32", 0) + "<BattleSites>" + sites + "</BattleSites>"));
    const StandardGameData data;
    for (uint32_t move = 1; move <= MOVES.size(); ++move)
        m_map->addCombatMove(combatMove(move, stackIn(data, MOVES[move - 1].front()), MOVES[move - 1]));
    // The move under way ends where the pointer is: over its last territory.
    auto centroid = TerritoryCentroids::find(TerritoryId(MOVES.front().back()));
    if (centroid.hasNext())
        m_map->moveChosenTo(UnitMoveId(1), m_map->getTransform().toScreen(centroid.next()));
    m_map->updateCombatMove(sizedMove(1, stackIn(data, MOVES.front().front()), MOVES.front()));
}

RenderArea MapScene::area() noexcept
{
    return RenderArea(&m_windowPort, ui::IBox{0, 0, int16_t(m_window->width()), int16_t(m_window->height())});
}

const MapTransform& MapScene::transform() const noexcept
{
    return m_map->getTransform();
}

const Font& MapScene::handleFont() const
{
    return *m_services.getFont(HANDLE_FONT);
}

void MapScene::drawTerritories(MapCanvas& canvas) const
{
    m_map->getSpaces().drawTerritories(canvas);
}

std::unique_ptr<display::BitMap> MapScene::draw()
{
    m_map->resize(area());
    return std::move(m_window);
}

void loadMapData()
{
    TerritoryOutlines::load();
    TerritoryLabels::load();
    TerritoryCentroids::load("Data/Map/TerritoryCentroids.zel");
    EdgeTerritoryTable::load();
    MarkerLoci::load();
}

std::unique_ptr<display::BitMap> drawMapScene(const MapView& view)
{
    loadMapData();
    return MapScene(view).draw();
}

} // namespace demo
