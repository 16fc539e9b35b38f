// Blits of a whole 800 x 600 frame (the map's one copy per render, a picture blended by its alpha,
// one through a mask plane) and a fill, beside AGG blending the same translucent rectangle, so the
// cost of the layer's pixel loops can be read off against AGG's own.

#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/PixFmt.h"
#include "platform/display/RastPort.h"

#include <agg_renderer_base.h>
#include <agg_rendering_buffer.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

std::unique_ptr<display::BitMap> frame(uint32_t fill)
{
    auto bitMap = display::p96AllocBitMap(WIDTH, HEIGHT, 32, nullptr, display::RGBFB_A8R8G8B8);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            bitMap->pixelRow(y)[x] = fill;
    return bitMap;
}

void blitFrame(benchmark::State& state, bool alpha, const uint8_t* mask)
{
    const auto source = frame(0x8CF0D21E);
    auto dest = frame(0xFF336699);
    display::BlitArgs args;
    args.source = source.get();
    args.dest = dest.get();
    args.width = WIDTH;
    args.height = HEIGHT;
    args.useSrcAlpha = alpha;
    args.maskPlane = mask;
    for (auto _ : state)
        benchmark::DoNotOptimize(display::bltBitMap(args));
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}

void BM_CopyBlit(benchmark::State& state)
{
    blitFrame(state, false, nullptr);
}
BENCHMARK(BM_CopyBlit);

void BM_SourceAlphaBlit(benchmark::State& state)
{
    blitFrame(state, true, nullptr);
}
BENCHMARK(BM_SourceAlphaBlit);

void BM_MaskPlaneBlit(benchmark::State& state)
{
    const std::vector<uint8_t> mask(((WIDTH + 15) / 16) * 2 * HEIGHT, 0xAA);
    blitFrame(state, false, mask.data());
}
BENCHMARK(BM_MaskPlaneBlit);

void BM_AggTranslucentRectangle(benchmark::State& state)
{
    auto dest = frame(0xFF336699);
    agg::rendering_buffer buffer(dest->memory(), WIDTH, HEIGHT, dest->bytesPerRow());
    display::PixFmt pixels(buffer);
    agg::renderer_base<display::PixFmt> base(pixels);
    for (auto _ : state)
        base.blend_bar(0, 0, WIDTH - 1, HEIGHT - 1, agg::rgba8(240, 210, 30, 140), agg::cover_full);
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_AggTranslucentRectangle);

void BM_RectFill(benchmark::State& state)
{
    auto dest = frame(0);
    display::RastPort rp;
    rp.bitMap = dest.get();
    rp.setAPenColor(0xFF336699);
    for (auto _ : state)
        rp.rectFill(0, 0, WIDTH - 1, HEIGHT - 1);
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_RectFill);

} // namespace
