// One frame of the gallery scene at 540 x 960 with the software renderer (the picture the headless
// screenshot makes): the engine's frame, the drawing, and both together. Target: 4 ms of CPU for
// the whole frame. Steady state: textures and texts are cached after the first frame.
#include "content/scenes.h"
#include "platform/asset_catalog.h"
#include "platform/headless/harness.h"
#include "platform/sdl/screenshot.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pp;

struct Gallery {
    Harness h{registerScenes};
    OffscreenRenderer renderer{assets(), 540, 960};
    Gallery() {
        h.engine().screen().width = 540;
        h.engine().screen().height = 960;
        h.load("Gallery");
        h.frames(1);
        renderer.render(h.engine().drawList());
    }
};

void GalleryFrame(benchmark::State& state) {
    Gallery g;
    for (auto _ : state) {
        g.h.frames(1);
        g.renderer.render(g.h.engine().drawList());
    }
}
BENCHMARK(GalleryFrame)->Unit(benchmark::kMillisecond);

void GalleryEngineOnly(benchmark::State& state) {
    Gallery g;
    for (auto _ : state)
        g.h.frames(1);
}
BENCHMARK(GalleryEngineOnly)->Unit(benchmark::kMicrosecond);

void GalleryDrawOnly(benchmark::State& state) {
    Gallery g;
    for (auto _ : state)
        g.renderer.render(g.h.engine().drawList());
}
BENCHMARK(GalleryDrawOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
