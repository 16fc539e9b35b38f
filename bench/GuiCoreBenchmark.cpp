// The client core's construction, headless, as the program does it at start-up: the fonts, the
// game screen, the pens, the 85 pictures, the pointers, the game window and the map data; and the
// map data's share alone. Aim: the whole under 300 ms.

#include "gui/app/GuiInterface.h"
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryOutlines.h"
#include "tests/support/GuiCore.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CoreConstruction(benchmark::State& state)
{
    test::GuiCore core;
    for (auto _ : state) {
        core.start();
        state.PauseTiming();
        core.gui.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CoreConstruction)->Unit(benchmark::kMillisecond);

void BM_MapDataLoad(benchmark::State& state)
{
    test::ProgramProcess process; // the program's directory current, as in the client
    for (auto _ : state) {
        TerritoryCentroids::load("Data/Map/TerritoryCentroids.zel");
        TerritoryOutlines::load();
        TerritoryLabels::load();
        EdgeTerritoryTable::load();
        MarkerLoci::load();
    }
}
BENCHMARK(BM_MapDataLoad)->Unit(benchmark::kMillisecond);

} // namespace
