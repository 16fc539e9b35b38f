#include "gui/render/MapCanvas.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "platform/Dos.h"
#include "tests/gui/render/CanvasScene.h"
#include "tests/support/GoldenImage.h"
#include "tools/zel-gui-demo/MapScene.h"

#include <gtest/gtest.h>


namespace {

// Each drawing of the map's canvases once: a two-line label, a production badge, battle sites,
// solid and dashed arrows and the move-size handle with its count.
TEST(MapPictures, TheCanvasCases)
{
    test::CanvasScene scene(240, 160);
    const RenderArea area = scene.area();
    const Color ground(&scene.colours, 136, 136, 136), land(&scene.colours, 187, 136, 85);
    const Color black(&scene.colours, 0, 0, 0), white(&scene.colours, 255, 255, 255);
    const Color site(&scene.colours, 255, 34, 102), move(&scene.colours, 0, 224, 224);
    const Color handle(&scene.colours, 68, 68, 255);
    const Font names("DejaVu Sans.font", 12), values("DejaVu Sans Bold.font", 12);
    const Font count("DejaVu Sans Bold.font", 16);

    MapCanvas canvas(area);
    canvas.clear(ground);
    auto territory = test::rectangle(10.5, 10.5, 120.5, 90.5);
    auto neighbour = test::rectangle(120.5, 10.5, 230.5, 90.5);
    canvas.addPath(*territory, black, land);
    canvas.addPath(*neighbour, black, white);
    canvas.fillPaths();
    canvas.strokeBorders({test::line({{120.5, 10.5}, {120.5, 90.5}}), test::line({{10.5, 90.5}, {230.5, 90.5}})});
    EXPECT_TRUE(canvas.drawLabel("Argentina\nChile", Box(15, 20, 114, 59), names, black));
    canvas.drawCapital("3", Box(15, 20, 114, 59), values, white, black);

    OverlayCanvas overlay(area);
    overlay.blitBitMap(canvas.getBitMap());
    overlay.clearPaths();
    overlay.addBattleSite(neighbour.get(), site);
    overlay.drawBattleSites();
    auto solid = test::line({{20, 120}, {90, 105}, {150, 130}});
    auto dashed = test::line({{20, 145}, {150, 145}});
    overlay.clearPaths();
    overlay.addMovePath(solid.get(), move, false);
    overlay.addMovePath(dashed.get(), site, true);
    overlay.drawMoves();
    overlay.drawMoveHandle(Circle(Location(195, 125), 22), handle, white, count, "12");
    test::expectMatchesGolden(*overlay.getBitMap().getBitMap(), "map-canvas-cases");
}

// The demo's map scene: a new game's opening with battle sites, units and moves, drawn by the map
// from the data beside the program.
TEST(MapPictures, TheDemosMapScene)
{
    const int previous = platform::changeDirectory(platform::programDirectory());
    const auto picture = demo::drawMapScene(demo::MapView{});
    platform::restoreDirectory(previous);
    ASSERT_TRUE(picture);
    test::expectMatchesGolden(*picture, "map-scene");
}

} // namespace
