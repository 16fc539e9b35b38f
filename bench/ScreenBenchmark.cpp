// One frame of a 1024 x 768 screen composed and presented headless, as the display service does
// it once per pass: with the whole screen damaged, and with a 64 x 64 area damaged.

#include "platform/display/DisplayMode.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/Headless.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

void composeAndPresent(benchmark::State& state, display::Bounds damage)
{
    ui::testing::Headless::Options options;
    options.displayId = display::makeDisplayId(display::ModeKind::Window, WIDTH, HEIGHT);
    ui::testing::Headless headless(options);
    headless.settle();
    for (auto _ : state) {
        ui::detail::damageScreen(headless.screen(), damage);
        ui::serviceDisplay();
    }
    if (headless.presentCount() != static_cast<uint64_t>(state.iterations()) + 1)
        state.SkipWithError("a pass presented no frame");
    state.SetItemsProcessed(state.iterations());
}

void BM_PresentFullScreenDamage(benchmark::State& state)
{
    composeAndPresent(state, {0, 0, WIDTH - 1, HEIGHT - 1});
}
BENCHMARK(BM_PresentFullScreenDamage);

void BM_Present64x64Damage(benchmark::State& state)
{
    composeAndPresent(state, {400, 300, 463, 363});
}
BENCHMARK(BM_Present64x64Damage);

} // namespace
