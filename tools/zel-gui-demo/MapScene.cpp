#include "MapScene.h"

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/texts/Catalog.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "server/model/StandardGameData.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace demo {
namespace {

// The client's pens 1 to 31 (pen 0 is the screen's own).
constexpr std::array<std::array<uint8_t, 3>, 32> PENS = {{{0, 0, 0}, {136, 136, 136}, {0, 0, 0},
    {102, 136, 255}, {68, 68, 221}, {255, 248, 202}, {119, 119, 119}, {238, 221, 34}, {187, 136, 85},
    {85, 119, 85}, {170, 34, 34}, {187, 204, 255}, {85, 85, 85}, {170, 153, 17}, {119, 102, 68},
    {51, 85, 51}, {102, 34, 0}, {0, 224, 224}, {255, 34, 102}, {255, 255, 255}, {255, 255, 0}, {0, 0, 0},
    {0, 0, 0}, {255, 255, 255}, {0, 5, 5}, {255, 255, 255}, {0, 0, 0}, {255, 34, 102}, {0, 0, 0},
    {255, 255, 0}, {68, 68, 255}, {255, 255, 255}}};

constexpr double MAP_WIDTH = 16.0; // map units from the west edge to the east edge

// The territories of the scene's battles, and the moves drawn through centroids.
constexpr uint32_t BATTLE_SITES[] = {36, 120, 68, 25, 46};
struct SceneMove {
    uint32_t from;
    uint32_t to;
    bool dashed;
};
constexpr SceneMove MOVES[] = {{125, 101, true}, {67, 120, false}, {3, 68, false}};
constexpr uint32_t WRAP_FROM = 123; // a move over the seam, to WRAP_TO
constexpr uint32_t WRAP_TO = 33;
constexpr uint32_t UNIT_TERRITORIES[] = {49, 125, 67, 58, 62};

// The fill of a territory by its type and owner.
size_t fillPen(const TerritoryRecord& record)
{
    if (*record.type == TerritoryType::SEA)
        return record.impassable ? 4 : 3;
    constexpr size_t byOwner[] = {0, 6, 7, 5, 8, 9, 10};
    const uint32_t owner = record.owner->value();
    return owner >= 1 && owner <= 6 ? byOwner[owner] : 5;
}

const char* nationPrefix(const NationId& nation)
{
    static const std::map<uint32_t, const char*> prefixes = {{1, "DE"}, {2, "JP"}, {4, "UK"}, {5, "US"}, {6, "SU"}};
    const auto found = prefixes.find(nation.value());
    return found == prefixes.end() ? nullptr : found->second;
}

std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Sea zones first, then land, each in record order: land lies over sea.
std::vector<const TerritoryRecord*> paintOrder(const GameData& data)
{
    std::vector<const TerritoryRecord*> order;
    for (const uint32_t type : {TerritoryType::SEA.value(), TerritoryType::LAND.value()})
        for (uint32_t i = 0; i < data.territoryCount(); ++i)
            if (data.territoryRecord(i)->type->value() == type)
                order.push_back(data.territoryRecord(i));
    return order;
}

Point2D firstPoint(PointTable::Range range)
{
    return range.hasNext() ? range.next() : Point2D();
}

std::shared_ptr<Polyline2D> lineThrough(std::initializer_list<Point2D> points)
{
    auto line = std::make_shared<Polyline2D>();
    for (const Point2D& p : points)
        line->addPoint(p);
    return line;
}

Point2D centroid(uint32_t territory)
{
    return firstPoint(TerritoryCentroids::find(TerritoryId(territory)));
}

} // namespace

MapScene::MapScene(const MapView& view, std::FILE* report)
    : m_report(report)
    , m_window(display::p96AllocBitMap(view.width, view.height, 32, nullptr, display::RGBFB_A8R8G8B8))
{
    for (const auto& rgb : PENS)
        m_pens.push_back(std::make_unique<Color>(&m_colours, rgb[0], rgb[1], rgb[2]));
    m_window->setColorMap(&m_colours);
    m_windowPort.bitMap = m_window.get();
    m_transform.setScale(view.scale);
    m_transform.setOffset(view.offsetX, view.offsetY);
    for (const uint32_t nation : {1, 2, 4, 5, 6})
        m_capitals.emplace(nation,
            PrivateImage::create(std::string("Data/Images/") + nationPrefix(NationId(nation)) + "-Capital.png"));
    for (const char* name : {"DE-Infantry", "DE-Armor", "SU-Infantry", "UK-Fighter", "JP-Battleship"})
        m_units.push_back(PrivateImage::create(std::string("Data/Images/") + name + ".png"));
}

RenderArea MapScene::area() noexcept
{
    return RenderArea(&m_windowPort, ui::IBox{0, 0, int16_t(m_window->width()), int16_t(m_window->height())});
}

std::unique_ptr<display::BitMap> MapScene::draw()
{
    const RenderArea view = area();
    MapCanvas canvas(view);
    canvas.setTransform(m_transform);
    drawTerritories(canvas);
    OverlayCanvas overlay(view);
    overlay.setTransform(m_transform);
    drawFrame(overlay, canvas);
    view.blit(overlay.getBitMap());
    return std::move(m_window);
}

void MapScene::drawFrame(OverlayCanvas& overlay, const MapCanvas& canvas)
{
    overlay.blitBitMap(canvas.getBitMap());
    drawBattleSites(overlay);
    drawUnits(overlay);
    drawMoves(overlay);
}

void MapScene::drawTerritories(MapCanvas& canvas)
{
    const std::vector<const TerritoryRecord*> order = paintOrder(m_data);
    canvas.clearPaths();
    canvas.clear(pen(1));
    for (const TerritoryRecord* record : order)
        for (const auto& shape : TerritoryOutlines::getShapes(*record->territory))
            canvas.addPath(*shape, pen(2), pen(fillPen(*record)));
    canvas.fillPaths();
    canvas.strokeBorders(TerritoryOutlines::instance());
    for (const TerritoryRecord* record : order)
        drawLabels(canvas, *record);
}

void MapScene::drawLabels(MapCanvas& canvas, const TerritoryRecord& record)
{
    if (record.capital)
        drawCapitalPicture(canvas, *record.owner);
    if (*record.type != TerritoryType::LAND)
        return;
    const Box box = TerritoryLabels::getBox(*record.territory);
    const std::string label = m_catalog.getString(TerritoryLabels::loaded()->labelTextOf(*record.territory));
    if (!canvas.drawLabel(label, box, m_nameFont, pen(28)))
        std::fprintf(m_report, "label does not fit: %s\n", oneLine(label).c_str());
    else if (record.value != 0)
        canvas.drawCapital(std::to_string(record.value), box, m_valueFont, pen(25), pen(26));
}

void MapScene::drawCapitalPicture(MapCanvas& canvas, const NationId& nation)
{
    const auto picture = m_capitals.find(nation.value());
    if (picture == m_capitals.end())
        return;
    if (!canvas.drawImage(*picture->second, TerritoryLabels::loaded()->capitals().getBox(nation)))
        std::fprintf(m_report, "capital does not fit: %s\n", nationPrefix(nation));
}

void MapScene::drawBattleSites(OverlayCanvas& overlay)
{
    overlay.clearPaths();
    for (const uint32_t territory : BATTLE_SITES)
        overlay.addBattleSite(
            const_cast<Polygon2D*>(TerritoryOutlines::getOutline(TerritoryId(territory))), pen(27));
    overlay.drawBattleSites();
}

void MapScene::drawUnits(OverlayCanvas& overlay)
{
    size_t next = 0;
    for (const uint32_t territory : UNIT_TERRITORIES) {
        const Location locus = m_transform.toScreen(firstPoint(MarkerLoci::find(TerritoryId(territory))));
        PrivateImage* picture = m_units[next++ % m_units.size()].get();
        const Size& size = picture->getBitMap()->getSize();
        overlay.drawImage(*picture,
            Location(locus.x - int32_t(size.width / 2), locus.y - int32_t(size.height / 2)));
    }
}

void MapScene::drawMoves(OverlayCanvas& overlay)
{
    std::vector<std::shared_ptr<Polyline2D>> lines;
    overlay.clearPaths();
    for (const SceneMove& move : MOVES) {
        lines.push_back(lineThrough({centroid(move.from), centroid(move.to)}));
        overlay.addMovePath(lines.back().get(), pen(move.dashed ? 18 : 17), move.dashed);
    }
    // Over the seam the line is drawn at both edges, each half leaving the map.
    const Point2D from = centroid(WRAP_FROM), to = centroid(WRAP_TO);
    const double shift = from.x > to.x ? MAP_WIDTH : -MAP_WIDTH;
    lines.push_back(lineThrough({from, Point2D(to.x + shift, to.y)}));
    overlay.addMovePath(lines.back().get(), pen(17), false);
    lines.push_back(lineThrough({Point2D(from.x - shift, from.y), to}));
    overlay.addMovePath(lines.back().get(), pen(17), false);
    // A move through a waypoint, with its size handle at the end.
    lines.push_back(lineThrough({centroid(49), centroid(120), centroid(22)}));
    overlay.addMovePath(lines.back().get(), pen(17), false);
    overlay.drawMoves();
    overlay.drawMoveHandle(
        Circle(m_transform.toScreen(centroid(22)), 22), pen(30), pen(31), m_handleFont, "3");
}

void loadMapData()
{
    TerritoryOutlines::load();
    TerritoryLabels::load();
    TerritoryCentroids::load("Data/Map/TerritoryCentroids.zel");
    MarkerLoci::load();
}

std::unique_ptr<display::BitMap> drawMapScene(const MapView& view, std::FILE* report)
{
    loadMapData();
    return MapScene(view, report).draw();
}

} // namespace demo
