// Whole visits played headless from the main menu, measured by their "speed" counter: played
// seconds per real second, target 1000 or more. ShopVisit: the QA script of a customer's visit
// (shop_visit.pps: the walk-in and the order, the making line, the three cleaning stages, five
// stations, Done, the hand-over, every coin into the till, the tip and the next customer walking
// in). ContestVisit: the QA script of a whole contest (contest_match.pps: the bid,
// the rival draw, the making line, the three cleaning stages, five stations against the clock, the
// hand-in, the versus screen and the win popup with its prize, then home), with its fixed seed.
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/album_store.h"
#include "platform/asset_catalog.h"
#include "platform/headless/harness.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/sdl/screenshot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// A folder of its own for the album the visits keep.
struct AlbumDir {
    std::filesystem::path path;
    AlbumDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pp-bench-visit-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~AlbumDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void playScript(benchmark::State& state, const std::string& name) {
    const std::string script = readScript((PP_SOURCE_DIR "/tests/play/data/" + name).c_str());
    double played = 0, real = 0;
    for (auto _ : state) {
        AlbumDir albumDir; // each visit starts on an empty album
        Harness h(registerScenes);
        h.engine().random().seed(7);
        // The album keeps the handed-in pouch, as the program's does.
        h.engine().setPictureMaker(std::make_unique<OffscreenPictureMaker>(assets()));
        h.engine().setAlbum(std::make_unique<AlbumStore>(albumDir.path));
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
        ScriptResult r = runScript(h, in, name, hooks);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += h.engine().time().realtimeSinceStartup;
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
    state.counters["speed"] = played / real;
}

void ShopVisit(benchmark::State& state) {
    playScript(state, "shop_visit.pps");
}
BENCHMARK(ShopVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

void ContestVisit(benchmark::State& state) {
    playScript(state, "contest_match.pps");
}
BENCHMARK(ContestVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
