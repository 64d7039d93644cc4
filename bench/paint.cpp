// One stamp of a 64-pixel brush on a 1024 x 1024 layer (target: at most 50 microseconds), and a
// whole spray stroke across the workshop's case.
// Stamps are laid as a stroke lays them, a quarter radius apart along rows, so each one meets
// what a real stamp meets: paint from the stamps before it, soft fringes, bare layer ahead.
#include "platform/paint_layer.h"
#include "platform/scratch_layer.h"

#include <benchmark/benchmark.h>

namespace {

using pp::Color;
using pp::PaintLayer;
using pp::PixelImage;
using pp::Vec2;

constexpr int kSize = 1024;
constexpr float kRadius = 64;
constexpr Color kOpaque{0.9f, 0.2f, 0.3f, 1};
constexpr Color kTranslucent{0.9f, 0.2f, 0.3f, 0.4f};

// The i-th stamp of a sweep over the layer: rows 96 px apart, stamps 16 px apart.
constexpr int kPerRow = (kSize - 2 * 64) / 16;
constexpr int kRows = (kSize - 2 * 64) / 96 + 1;
constexpr int kPerSweep = kPerRow * kRows;
Vec2 sweep(int64_t i) {
    const int n = static_cast<int>(i % kPerSweep);
    return {64.0f + 16.0f * static_cast<float>(n % kPerRow), 64.0f + 96.0f * static_cast<float>(n / kPerRow)};
}

// Runs `stampAt` over sweeps, restoring the layer (untimed) before each sweep.
template <class Restore, class Stamp>
void stroke(benchmark::State& state, Restore&& restore, Stamp&& stampAt) {
    int64_t i = 0;
    for (auto _ : state) {
        if (i % kPerSweep == 0) {
            state.PauseTiming();
            restore();
            state.ResumeTiming();
        }
        stampAt(sweep(i++));
    }
}

void BM_StampOnEmpty(benchmark::State& state) {
    // Stamps far apart, each on bare layer.
    PaintLayer layer(kSize, kSize);
    int64_t i = 0;
    for (auto _ : state) {
        const int n = static_cast<int>(i++ % 49);
        if (n == 0) {
            state.PauseTiming();
            layer.clear();
            state.ResumeTiming();
        }
        layer.stamp({80.0f + 140.0f * static_cast<float>(n % 7), 80.0f + 140.0f * static_cast<float>(n / 7)},
                    kRadius, kOpaque);
        benchmark::DoNotOptimize(layer.image().rgba.data());
    }
}
BENCHMARK(BM_StampOnEmpty)->Unit(benchmark::kMicrosecond);

void BM_StrokeOpaque(benchmark::State& state) {
    PaintLayer layer(kSize, kSize);
    stroke(
        state, [&] { layer.clear(); }, [&](Vec2 at) { layer.stamp(at, kRadius, kOpaque); });
}
BENCHMARK(BM_StrokeOpaque)->Unit(benchmark::kMicrosecond);

// The slowest case: translucent paint over its own translucent fringe needs a division per pixel.
void BM_StrokeTranslucent(benchmark::State& state) {
    PaintLayer layer(kSize, kSize);
    stroke(
        state, [&] { layer.clear(); }, [&](Vec2 at) { layer.stamp(at, kRadius, kTranslucent); });
}
BENCHMARK(BM_StrokeTranslucent)->Unit(benchmark::kMicrosecond);

void BM_StrokeTranslucentOverOpaque(benchmark::State& state) {
    PaintLayer layer(kSize, kSize);
    stroke(
        state,
        [&] {
            layer.clear({0.2f, 0.3f, 0.8f, 1});
        },
        [&](Vec2 at) { layer.stamp(at, kRadius, kTranslucent); });
}
BENCHMARK(BM_StrokeTranslucentOverOpaque)->Unit(benchmark::kMicrosecond);

void BM_StrokeMasked(benchmark::State& state) {
    PaintLayer layer(kSize, kSize);
    PixelImage silhouette(kSize / 2, kSize / 2, {255, 255, 255, 255});
    for (int y = 0; y < kSize / 2; ++y)
        for (int x = 0; x < kSize / 8; ++x)
            silhouette.setPixel(x, y, {0, 0, 0, 0});
    layer.setMask(silhouette);
    stroke(
        state, [&] { layer.clear(); }, [&](Vec2 at) { layer.stamp(at, kRadius, kOpaque); });
}
BENCHMARK(BM_StrokeMasked)->Unit(benchmark::kMicrosecond);

void BM_StrokeTexture(benchmark::State& state) {
    PaintLayer layer(kSize, kSize);
    PixelImage glitter(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            glitter.setPixel(x, y,
                             {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 200,
                              static_cast<uint8_t>(((x * 7) ^ (y * 13)) & 0xff)});
    const pp::TextureFit fit = state.range(0) ? pp::TextureFit::Fit : pp::TextureFit::Tile;
    stroke(
        state, [&] { layer.clear(); }, [&](Vec2 at) { layer.stampTexture(at, kRadius, glitter, fit); });
}
BENCHMARK(BM_StrokeTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame whose spray stroke crosses the whole case: the workshop's 400 x 400 case layer (the case
// shown at 1.35, so 600 reference px on screen are 444 layer px), kept to a rounded silhouette,
// the spray's stamp of radius 28 laid every quarter radius (target: at most 1 ms a stroke).
void BM_SprayAcrossTheCase(benchmark::State& state) {
    constexpr int side = 400;
    PaintLayer layer(side, side);
    PixelImage silhouette(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (static_cast<float>(x) - 200) / 190, dy = (static_cast<float>(y) - 200) / 150;
            if (dx * dx * dx * dx + dy * dy * dy * dy < 1) silhouette.setPixel(x, y, {240, 230, 220, 255});
        }
    layer.setMask(silhouette);
    pp::PaintBrush spray;
    spray.radius = 28;
    spray.hardness = 0.45f;
    spray.color = kOpaque;
    bool down = false;
    for (auto _ : state) {
        // Back and forth, so each stroke lays new stamps over the last one's paint.
        const Vec2 a{-22, 100}, b{422, 300};
        layer.stroke(down ? b : a, down ? a : b, spray);
        down = !down;
        benchmark::DoNotOptimize(layer.image().rgba.data());
    }
}
BENCHMARK(BM_SprayAcrossTheCase)->Unit(benchmark::kMicrosecond);

void BM_Scratch(benchmark::State& state) {
    pp::ScratchLayer layer(PixelImage(kSize, kSize, {200, 120, 40, 255}));
    stroke(
        state, [&] { layer.reset(); }, [&](Vec2 at) { layer.scratch(at, kRadius); });
}
BENCHMARK(BM_Scratch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
