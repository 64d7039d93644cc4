// One frame of a busy scene (update, routines, tweens, draw list), a routine resume, and the heap
// allocations a steady frame makes (counted by replacing operator new in this program).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "platform/headless/harness.h"
#include "platform/ui_builder.h"

namespace {
// Initialised at compile time, so allocations made by static constructors before main can already
// count into it. It only grows; a cost is the difference between two readings.
std::atomic<long> allocations{0};
}

// A request for 0 bytes asks malloc for 1, since malloc(0) may return null and would then end in
// bad_alloc. The default array form calls this one, so arrays count too. Relaxed order is enough
// because the counter guards no other data.
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pp {
namespace {

// ticks rises from two sides: once per update, and once per resume of loop() after Busy has
// started it.
struct Spinner : Component {
    int ticks = 0;
    void update() override { ++ticks; }
    Routine loop() {
        while (true) {
            co_await wait(0.05);
            ++ticks;
        }
    }
};

// 5,000 objects: 2,000 images, 500 routines, 200 tweens, 100 buttons, the rest plain rects.
void buildBusyScene(Scene& scene) {
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    // Counts the nodes made here, starting with the canvas. A panel adds 1 + 40 + 2 + 10 = 53, so
    // 50 panels bring it to 2,651 and the last loop makes Rect2651 to Rect4999.
    int made = 1;
    for (int p = 0; p < 50; ++p) {
        Node panel = canvas.child("Panel" + std::to_string(p)).size(1000, 1800);
        ++made;
        for (int i = 0; i < 40; ++i, ++made) panel.image("Img" + std::to_string(i)).size(40, 40).at(i * 20.0f - 400, p * 30.0f - 800);
        for (int i = 0; i < 2; ++i, ++made) panel.button("Btn" + std::to_string(i)).size(100, 60).at(i * 120.0f, 0);
        for (int i = 0; i < 10; ++i, ++made) panel.child("Spin" + std::to_string(i)).add<Spinner>();
    }
    while (made < 5000) canvas.child("Rect" + std::to_string(made++));
}

struct Busy {
    Harness h{[](SceneManager& s) { s.registerScene("Busy", buildBusyScene); }};
    std::vector<Object*> tweened;
    Busy() {
        h.load("Busy");
        h.frames(1);
        std::vector<Spinner*> spinners;
        h.scenes().active()->findAllOfType<Spinner>(spinners);
        for (Spinner* s : spinners) s->startRoutine(s->loop());
        h.scenes().active()->visit([&](Object& o) {
            if (tweened.size() < 200 && o.get<Image>()) tweened.push_back(&o);
            return true;
        });
        restartTweens();
        // Running these frames here keeps the start of the routines and tweens out of the
        // allocation count, which BM_BusyFrame first reads once Busy is built.
        h.frames(3);
    }
    // The length is chosen to outlast the run: at 1/60 s a frame, 1,000 s are 60,000 frames. The
    // tweens counter shows how many are still running at the end.
    void restartTweens() {
        for (Object* o : tweened) h.engine().tweens().localMove(*o, {0, 0, 0}, 1000.0f);
    }
};

void BM_BusyFrame(benchmark::State& state) {
    Busy busy;
    long before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        busy.h.engine().frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["objects"] = static_cast<double>(busy.h.scenes().active()->objectCount());
    state.counters["commands"] = static_cast<double>(busy.h.engine().drawList().commands.size());
    state.counters["routines"] = static_cast<double>(busy.h.engine().routines().running());
    state.counters["tweens"] = static_cast<double>(busy.h.engine().tweens().running());
    // The divisor falls back to 1 so that a run without a single frame doesn't divide by zero.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

struct Ticker : Component {
    Routine run() {
        while (true) co_await nextFrame();
    }
};

// Resuming a routine that waits a frame: 1,000 of them resume in each (otherwise empty) frame.
void BM_RoutineResume(benchmark::State& state) {
    Harness h([](SceneManager& s) { s.registerScene("R", [](Scene& scene) { scene.create("Host")->add<Ticker>(); }); });
    h.load("R");
    h.frames(1);
    auto* t = h.get<Ticker>("Host");
    // One component carries all 1,000 routines, each with its own coroutine state, so the scene
    // needs no further objects.
    for (int i = 0; i < 1000; ++i) t->startRoutine(t->run());
    for (auto _ : state) h.engine().frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pp

BENCHMARK_MAIN();
