#include "app/app.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/sqlite_prefs.h"

namespace pp {

namespace {
// Reads a saved value as the text a script compares with.
bool readPref(Prefs& prefs, const std::string& key, std::string& value, std::string& reason) {
    if (!prefs.hasKey(key)) {
        reason = "the saved setting \"" + key + "\" is not stored";
        return false;
    }
    // The same integer read with two different defaults means the key holds an integer.
    std::int32_t low = prefs.getInt(key, INT32_MIN), high = prefs.getInt(key, INT32_MAX);
    value = low == high ? std::to_string(low) : prefs.getString(key, "");
    return true;
}

void setUpServices(Engine& engine, const Options& o) {
    std::filesystem::path dir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    engine.setPrefs(std::make_unique<SqlitePrefs>(dir));
    engine.random().seed(o.seed ? *o.seed : Random::entropySeed());
}

int runHeadless(const Options& o) {
    Harness h(registerScenes);
    setUpServices(h.engine(), o);
    std::string first = o.scene.empty() ? std::string(firstScene) : o.scene;
    if (!h.load(first)) {
        std::fprintf(stderr, "pouch-parlor: no scene is named \"%s\"\n", first.c_str());
        return 2;
    }
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "pouch-parlor: cannot read the script \"%s\"\n", o.script.c_str());
            return 2;
        }
        PrefReader prefs = [&h](const std::string& key, std::string& value, std::string& reason) {
            return readPref(h.engine().prefs(), key, value, reason);
        };
        ScriptResult r = runScript(h, in, o.script, prefs);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            return 1;
        }
    }
    if (o.frames) h.frames(static_cast<int>(*o.frames));
    if (o.seconds) h.seconds(*o.seconds);
    h.engine().prefs().flush();
    return 0;
}
} // namespace

int runApp(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "pouch-parlor: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (!options->headless && options->script.empty()) {
        std::fprintf(stderr,
                     "pouch-parlor: this build has no window yet; run it with --headless "
                     "(for example --headless --seconds 5)\n");
        return 2;
    }
    return runHeadless(*options);
}

} // namespace pp
