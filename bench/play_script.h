#pragma once
// Plays one QA script of tests/play/data headless on each iteration of a benchmark, on a fresh
// game, and reports the "speed" counter: played seconds per real second. `expect pref` reads the
// game's own store in memory, which stands for the file the program would read; the album keeps
// handed-in pouches in a folder of its own for each run, as the program's does.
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
#include <optional>
#include <sstream>
#include <string>

namespace pp::bench {

// A folder of its own for the album a run keeps, removed after it.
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
    AlbumDir(const AlbumDir&) = delete;
    AlbumDir& operator=(const AlbumDir&) = delete;
};

// The script tests/play/data/NAME from scene (the splash unless given), with its random numbers
// seeded when a seed is given.
inline void playScript(benchmark::State& state, const std::string& name,
                       const std::string& scene = firstScene, std::optional<unsigned long long> seed = {}) {
    std::ifstream file(PP_SOURCE_DIR "/tests/play/data/" + name);
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    double played = 0, real = 0;
    for (auto _ : state) {
        AlbumDir albumDir; // each run starts on an empty album
        Harness h(registerScenes);
        if (seed) h.engine().random().seed(*seed);
        // Pictures read and drawn as the program's are, so masks compose and pouches are kept.
        h.engine().setPictureReader(catalogPictureReader(assets()));
        h.engine().setPictureMaker(std::make_unique<OffscreenPictureMaker>(assets()));
        h.engine().setAlbum(std::make_unique<AlbumStore>(albumDir.path));
        ScriptHooks hooks([&h](const std::string& key, std::string& value, std::string&) {
            const Prefs& prefs = h.engine().prefs();
            if (!prefs.hasKey(key)) return false;
            value = std::to_string(prefs.getInt(key, 0));
            return true;
        });
        hooks.firstScene = scene;
        auto began = std::chrono::steady_clock::now();
        std::istringstream in(script);
        ScriptResult r = runScript(h, in, name, hooks);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += h.engine().time().realtimeSinceStartup;
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
    state.counters["speed"] = played / real;
}

} // namespace pp::bench
