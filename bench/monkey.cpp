// The monkey at full speed: a million random events from the splash on, headless, in batches of
// ten thousand on one running game. Target: 20,000 events a second in release. The counter
// events/s is the figure; the time per iteration is that of one batch.
#include "app/monkey.h"

#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/log.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pp;

void MonkeyEvents(benchmark::State& state) {
    LogCapture quiet; // the game's info lines, not the benchmark's output
    Harness h(registerScenes);
    h.load("Splash");
    Monkey monkey(h, 1);
    long events = 0;
    for (auto _ : state) {
        MonkeyReport r = monkey.play(10000);
        events += r.events;
        if (!r.failure.empty()) state.SkipWithError(r.failure.c_str());
        quiet.lines.clear();
    }
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
}
BENCHMARK(MonkeyEvents)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
