#pragma once
// Plays one QA script of tests/play/data headless on each iteration of a benchmark, on a fresh
// game, and reports the "speed" counter: played seconds per real second. `expect pref` reads the
// game's own store in memory, which stands for the file the program would read.
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/prefs.h"
#include "platform/random.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace pp::bench {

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
        Harness h(registerScenes);
        if (seed) h.engine().random().seed(*seed);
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
