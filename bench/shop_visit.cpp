// Whole visits played headless, measured by their "speed" counter: played seconds per real second,
// target 1000 or more. ContestVisit: the QA script of a whole contest (contest_match.pps: the bid,
// the rival draw, the making line, the three cleaning stages, five stations against the clock, the
// hand-in, the versus screen and the win popup with its prize, then home), with its fixed seed.
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/prefs.h"
#include "platform/random.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using namespace pp;

std::string readScript(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ContestVisit(benchmark::State& state) {
    const std::string script = readScript(PP_SOURCE_DIR "/tests/play/data/contest_match.pps");
    double played = 0, real = 0;
    for (auto _ : state) {
        Harness h(registerScenes);
        h.engine().random().seed(7);
        // The game's own store in memory stands for the file the program would read.
        ScriptHooks hooks([&h](const std::string& key, std::string& value, std::string&) {
            const Prefs& prefs = h.engine().prefs();
            if (!prefs.hasKey(key)) return false;
            value = std::to_string(prefs.getInt(key, 0));
            return true;
        });
        hooks.firstScene = "MainMenu";
        auto began = std::chrono::steady_clock::now();
        std::istringstream in(script);
        ScriptResult r = runScript(h, in, "contest_match.pps", hooks);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += h.engine().time().realtimeSinceStartup;
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
    state.counters["speed"] = played / real;
}
BENCHMARK(ContestVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
