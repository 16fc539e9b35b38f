// The map's drawing at 1024 by 768: the territory picture, one overlay frame and one drag preview,
// at the opening scale (0.0095 map units a pixel) and with the whole map in view (0.0156), each
// beside a bare AGG fill and stroke of the same paths into a plain buffer. Then the map gadget
// itself on the headless backend, as the game window of a 1024 by 768 screen holds it beside the
// tool bar, with the standard opening and its unit markers: a full redraw, an update render over
// the cached territory picture (after a battle site or a unit marker), a capture painted into the
// cached picture, and the bare copy of one frame to the gadget.

#include "gui/render/MapCanvas.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/render/ScratchRastPort.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "platform/Dos.h"
#include "platform/display/PixFmt.h"
#include "server/model/StandardGameData.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/gui/map/MapViewTestSupport.h"
#include "tools/zel-gui-demo/MapScene.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "gui/toolkit/RenderArea.h"

#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

demo::MapView viewAt(const benchmark::State& state)
{
    demo::MapView view;
    view.width = WIDTH;
    view.height = HEIGHT;
    view.scale = state.range(0) / 10000.0;
    return view;
}

// The map data, read once from beside the program.
void loadOnce()
{
    static const bool loaded = [] {
        const int previous = platform::changeDirectory(platform::programDirectory());
        demo::loadMapData();
        platform::restoreDirectory(previous);
        return true;
    }();
    (void)loaded;
}

// The scene with its pictures, which it reads from beside the program.
std::unique_ptr<demo::MapScene> makeScene(const benchmark::State& state)
{
    loadOnce();
    const int previous = platform::changeDirectory(platform::programDirectory());
    auto scene = std::make_unique<demo::MapScene>(viewAt(state));
    platform::restoreDirectory(previous);
    return scene;
}

Point2D centroidOf(const TerritoryId& territory)
{
    auto range = TerritoryCentroids::find(territory);
    return range.hasNext() ? range.next() : Point2D();
}

void BM_TerritoryPicture(benchmark::State& state)
{
    auto scene = makeScene(state);
    MapCanvas canvas(scene->area());
    canvas.setTransform(scene->transform());
    for (auto _ : state)
        scene->drawTerritories(canvas);
}
BENCHMARK(BM_TerritoryPicture)->Arg(95)->Arg(156)->Unit(benchmark::kMillisecond);

// The blit of the territory picture, 5 battle sites, 20 moves between neighbours and the handle.
void BM_OverlayFrame(benchmark::State& state)
{
    auto scene = makeScene(state);
    const RenderArea area = scene->area();
    MapCanvas canvas(area);
    canvas.setTransform(scene->transform());
    scene->drawTerritories(canvas);
    OverlayCanvas overlay(area);
    overlay.setTransform(scene->transform());
    const StandardGameData data;
    std::vector<std::unique_ptr<Polyline2D>> moves;
    for (uint32_t i = 0; moves.size() < 20; i += 7) {
        const BorderRecord* border = data.borderRecord(i);
        moves.push_back(std::make_unique<Polyline2D>());
        moves.back()->addPoint(centroidOf(*border->first));
        moves.back()->addPoint(centroidOf(*border->second));
    }
    const uint32_t sites[] = {36, 120, 68, 25, 46};
    for (auto _ : state) {
        overlay.blitBitMap(canvas.getBitMap());
        overlay.clearPaths();
        for (const uint32_t site : sites)
            overlay.addBattleSite(const_cast<Polygon2D*>(TerritoryOutlines::getOutline(TerritoryId(site))), scene->pen(27));
        overlay.drawBattleSites();
        overlay.clearPaths();
        for (size_t m = 0; m < moves.size(); ++m)
            overlay.addMovePath(moves[m].get(), scene->pen(17), m % 3 == 0);
        overlay.drawMoves();
        overlay.drawMoveHandle(Circle(Location(500, 400), 22), scene->pen(30), scene->pen(31), scene->handleFont(), "3");
    }
}
BENCHMARK(BM_OverlayFrame)->Arg(95)->Arg(156)->Unit(benchmark::kMillisecond);

void BM_DragPreview(benchmark::State& state)
{
    auto scene = makeScene(state);
    OverlayCanvas overlay(scene->area());
    ScratchRastPort preview(overlay.getBitMap());
    for (const auto& line : TerritoryOutlines::instance())
        preview.addShape(line.get());
    for (auto _ : state)
        preview.draw(scene->transform());
}
BENCHMARK(BM_DragPreview)->Arg(95)->Arg(156)->Unit(benchmark::kMillisecond);

// What AGG alone costs for the same fills and strokes, with no layer, font or blit around it.
void BM_BareAggFillAndStroke(benchmark::State& state)
{
    auto scene = makeScene(state);
    std::vector<uint32_t> pixels(size_t{WIDTH} * HEIGHT);
    agg::rendering_buffer buffer(reinterpret_cast<agg::int8u*>(pixels.data()), WIDTH, HEIGHT, WIDTH * 4);
    display::PixFmt format(buffer);
    agg::renderer_base<display::PixFmt> base(format);
    agg::renderer_scanline_aa_solid<decltype(base)> renderer(base);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_p8 scanline;
    agg::trans_affine matrix = scene->transform().getMatrix();
    const StandardGameData data;
    std::vector<Polygon2D*> shapes;
    for (uint32_t i = 0; i < data.territoryCount(); ++i)
        for (const auto& shape : TerritoryOutlines::getShapes(*data.territoryRecord(i)->territory))
            shapes.push_back(shape.get());
    for (auto _ : state) {
        base.clear(agg::rgba8(136, 136, 136));
        renderer.color(agg::rgba8(187, 136, 85));
        for (Polygon2D* shape : shapes) {
            agg::conv_transform<Polygon2D::VertexSource> transformed(shape->getVertexSource(), matrix);
            rasterizer.reset();
            rasterizer.add_path(transformed);
            agg::render_scanlines(rasterizer, scanline, renderer);
        }
        renderer.color(agg::rgba8(0, 0, 0));
        for (const auto& line : TerritoryOutlines::instance()) {
            agg::conv_transform<Polyline2D::VertexSource> transformed(line->getVertexSource(), matrix);
            agg::conv_stroke<decltype(transformed)> stroke(transformed);
            stroke.width(1.3);
            rasterizer.reset();
            rasterizer.add_path(stroke);
            agg::render_scanlines(rasterizer, scanline, renderer);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["paths"] = double(shapes.size());
}
BENCHMARK(BM_BareAggFillAndStroke)->Arg(95)->Arg(156)->Unit(benchmark::kMillisecond);

// The map gadget of a 1024 by 768 game screen: the width less the tool bar's 130 pixels, the
// height less the screen bar.
constexpr maptest::Placement GADGET{0, 0, WIDTH - 130, HEIGHT - 18};

// The standard opening with its unit markers.
std::unique_ptr<maptest::MapWindow> openStandardMap()
{
    markertest::loadMapData(true);
    const maptest::ProgramDirectory program;
    auto window = std::make_unique<maptest::MapWindow>(markertest::openView(markertest::standardUnits()), GADGET);
    window->redraw();
    return window;
}

// Kind 1: the territory picture repainted, the overlay composed and copied to the window, after
// a drag's scroll by a pixel one way and then back (a layout at the same size keeps the picture
// and would time no repaint).
void BM_GameMapFullRedraw(benchmark::State& state)
{
    auto window = openStandardMap();
    GameMap& map = *window->map;
    const RenderArea area = map.getRenderArea();
    int step = 1;
    for (auto _ : state) {
        step = -step;
        map.scroll(step, 0);
        if (!map.isPictureDirty()) {
            state.SkipWithError("the scroll left the territory picture as it was");
            break;
        }
        map.render(area);
    }
    state.counters["frames"] = double(map.getFramesShown());
}
BENCHMARK(BM_GameMapFullRedraw)->Unit(benchmark::kMillisecond);

// A change that sets only the redraw flag: the battle site of one territory shown and taken away
// in turn, or a unit marker added there (and taken away again, outside the render); the cached
// territory picture is reused.
void BM_GameMapUpdateRender(benchmark::State& state)
{
    auto window = openStandardMap();
    GameMap& map = *window->map;
    const RenderArea area = map.getRenderArea();
    const client::UpdateCombatRequest sites[] = {
        maptest::readView<client::UpdateCombatRequest>("<BattleSites><TerritoryId>49</TerritoryId></BattleSites>"),
        maptest::readView<client::UpdateCombatRequest>("<BattleSites></BattleSites>")};
    const auto added = maptest::readView<client::AddUnitRequest>(
        markertest::unitFields({49, 999999, 2, 1, 3, 1}, "CargoUnitList", "CargoUnit"));
    const auto removed = maptest::readView<client::RemoveUnitRequest>(markertest::element("UnitId", 999999));
    const bool addsUnit = state.range(0) == 1;
    size_t frame = 0;
    for (auto _ : state) {
        if (addsUnit)
            map.addUnit(added);
        else
            map.updateCombat(sites[frame++ % 2]);
        map.render(area);
        if (addsUnit) {
            state.PauseTiming();
            map.removeUnit(removed);
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = double(map.getFramesShown());
    state.counters["markers"] = double(map.getMobilizedMarkers().size());
}
// 0: a battle site; 1: an AddUnitRequest.
BENCHMARK(BM_GameMapUpdateRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A capture: the fill of a territory changes, to the Soviet Union's and back in turn, and the
// frame is drawn: the cached territory picture is painted again where that territory lies.
void BM_GameMapCapture(benchmark::State& state)
{
    auto window = openStandardMap();
    GameMap& map = *window->map;
    const RenderArea area = map.getRenderArea();
    std::string territory = "<TerritoryId>";
    territory += std::to_string(state.range(0));
    territory += "</TerritoryId><TerritoryType>1</TerritoryType>";
    const client::UpdateTerritoryRequest owners[] = {
        maptest::readView<client::UpdateTerritoryRequest>(territory + "<NationId>6</NationId>"),
        maptest::readView<client::UpdateTerritoryRequest>(territory + "<NationId>1</NationId>")};
    size_t frame = 0;
    for (auto _ : state) {
        map.updateTerritory(owners[frame++ % 2]);
        map.render(area);
    }
    state.counters["frames"] = double(map.getFramesShown());
}
// Germany (49) and Algeria (3).
BENCHMARK(BM_GameMapCapture)->Arg(49)->Arg(3)->Unit(benchmark::kMillisecond);

// The copy of a frame of the same size to the gadget, and nothing else.
void BM_GameMapBareCopy(benchmark::State& state)
{
    auto window = openStandardMap();
    const RenderArea area = window->map->getRenderArea();
    const OverlayCanvas frame(area);
    for (auto _ : state)
        area.blit(frame.getBitMap());
}
BENCHMARK(BM_GameMapBareCopy)->Unit(benchmark::kMillisecond);

} // namespace
