#include "app/app.h"

#include "app/options.h"
#include "app/script_runner.h"
#include "content/config.h"
#include "content/scenes.h"
#include "content/stress_scene.h"
#include "platform/asset_catalog.h"
#include "platform/data_dir_lock.h"
#include "platform/frame_stats.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sqlite_prefs.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>

namespace pp {

namespace {
// The program's name: its command, the prefix of its messages and its folder of saved settings.
constexpr const char* programName = "pouch-parlor";
// The window's title and icon (a picture of the catalog).
constexpr const char* windowTitle = "Pouch Parlor";
constexpr const char* windowIcon = "app_icon";

constexpr int exitFailed = 1; // the run could not go on (assets, display, a failed script)
constexpr int exitUsage = 2;  // the command line was wrong

void printError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
}

// The folder of saved data: --data-dir, else the player's own.
std::filesystem::path dataDirOf(const Options& o) {
    return o.dataDir.empty() ? defaultDataDir(programName) : std::filesystem::path(o.dataDir);
}

// Whether this run may use the data folder: not while another copy of the game has it, since each
// would overwrite the other's saves. A folder that cannot be locked at all is used anyway.
bool mayUse(const DataDirLock& lock, const std::filesystem::path& dir) {
    if (lock.state() == DataDirLock::State::Taken) {
        printError("the game is already running with the saved data in " + dir.string() +
                   "; close it first, or give another folder with --data-dir");
        return false;
    }
    if (lock.state() == DataDirLock::State::Unavailable)
        Log::warning(lock.error() + "; a second copy of the game on this folder would go unnoticed");
    return true;
}

// Returns the store, which the engine owns.
SqlitePrefs& setUpServices(Engine& engine, const Options& o, const std::filesystem::path& dir) {
    auto prefs = std::make_unique<SqlitePrefs>(dir);
    SqlitePrefs& store = *prefs;
    engine.setPrefs(std::move(prefs));
    engine.random().seed(o.seed ? *o.seed : Random::entropySeed());
    engine.setAppIdentifier(std::string(config::appIdentifier));
    return store;
}

std::string firstSceneOf(const Options& o) {
    return o.scene.empty() ? std::string(firstScene) : o.scene;
}

void printStamp(FrameStats& stats, std::string_view scene) {
    std::string line = stats.sceneShown(scene);
    if (!line.empty()) std::printf("%s\n", line.c_str());
}

// Headless frames at the fixed step, each drawn as a screenshot would be, with their figures.
// The mix's rules from the game's settings, on whichever mixer the game plays on.
void tuneMix(Mixer& mixer) {
    mixer.rules = {config::mix::voicesPerClip, std::pow(10.0f, config::mix::extraVoiceDb / 20.0f),
                   config::mix::restartWindow};
    for (const char* clip : config::mix::countingClips)
        mixer.pace(clip, config::mix::countingRate);
}

void runMeasured(Harness& h, const Options& o, const AssetCatalog& catalog, int width, int height) {
    long frames = o.frames ? *o.frames : o.seconds ? std::lround(*o.seconds * 60) : 1;
    FrameStats stats;
    OffscreenRenderer renderer(catalog, width, height);
    for (long i = 0; i < frames; ++i) {
        h.frames(1);
        auto began = std::chrono::steady_clock::now();
        renderer.render(h.engine().drawList());
        double render = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const Engine::FrameTimes& t = h.engine().frameTimes();
        stats.add({.update = t.update, .drawList = t.drawList, .render = render});
        printStamp(stats, h.engine().scenes().activeName());
    }
    std::printf("%s", stats.report().c_str());
}

bool knownScene(const std::string& name) {
    Harness probe(registerScenes);
    if (probe.scenes().isRegistered(name)) return true;
    printError("no scene is named \"" + name + "\"");
    return false;
}

int runHeadless(const Options& o, const AssetCatalog& catalog) {
    std::string script, error;
    if (!o.script.empty() && !readScriptFile(o.script, script, error)) {
        printError(error);
        return exitUsage;
    }
    const std::filesystem::path dir = dataDirOf(o);
    DataDirLock lock(dir); // before the store opens, and let go after it closes
    if (!mayUse(lock, dir)) return exitFailed;
    Harness h(registerScenes);
    SqlitePrefs& store = setUpServices(h.engine(), o, dir);
    tuneMix(h.engine().audio());
    h.engine().setPictureReader(catalogPictureReader(catalog));
    // The screen a screenshot shows: the reference canvas unless a window size is given.
    int width = o.windowWidth > 0 ? o.windowWidth : static_cast<int>(Screen::referenceWidth);
    int height = o.windowHeight > 0 ? o.windowHeight : static_cast<int>(Screen::referenceHeight);
    h.engine().screen().width = width;
    h.engine().screen().height = height;
    std::string first = firstSceneOf(o);
    if (!h.load(first)) {
        printError("no scene is named \"" + first + "\"");
        return exitUsage;
    }
    if (!o.script.empty()) {
        std::istringstream in(script);
        ScriptResult r = runScript(h, in, o.script, storedPrefs(store));
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            return exitFailed;
        }
    }
    if (o.frameStats) {
        runMeasured(h, o, catalog, width, height);
    } else {
        if (o.frames) h.frames(static_cast<int>(*o.frames));
        if (o.seconds) h.seconds(*o.seconds);
    }
    if (!o.screenshot.empty()) {
        // A picture needs a drawn frame.
        if (h.engine().time().frameCount == 0) h.frames(1);
        writeScreenshot(h.engine().drawList(), catalog, width, height, o.screenshot);
    }
    h.engine().prefs().flush();
    return 0;
}

int runWindow(const Options& o, const AssetCatalog& catalog) {
    std::string first = firstSceneOf(o);
    if (!knownScene(first)) return exitUsage;

    const std::filesystem::path dir = dataDirOf(o);
    DataDirLock lock(dir);
    if (!mayUse(lock, dir)) return exitFailed;
    Engine engine;
    registerScenes(engine.scenes());
    setUpServices(engine, o, dir);
    engine.setUrlOpener(std::make_unique<XdgUrlOpener>()); // a scripted run only records them
    engine.setPictureReader(catalogPictureReader(catalog));
    if (!SdlMixer::deviceLikely()) {
        Log::warning("no sound device or sound server was found; the game plays on without sound");
    } else {
        try {
            engine.setAudio(std::make_unique<SdlMixer>(catalog));
        } catch (const std::exception& e) {
            Log::warning(std::string(e.what()) + "; the game plays on without sound");
        }
    }
    tuneMix(engine.audio());
    DesktopOptions d;
    d.title = windowTitle;
    d.icon = windowIcon;
    d.prefs = &engine.prefs(); // flushed when the window closes
    d.width = o.windowWidth;
    d.height = o.windowHeight;
    d.fullscreen = o.fullscreen;
    d.frames = o.frames;
    d.seconds = o.seconds;
    d.screenshot = o.screenshot;
    d.renderer = o.renderer == Options::Renderer::Gpu        ? RendererChoice::Accelerated
                 : o.renderer == Options::Renderer::Software ? RendererChoice::Software
                                                             : RendererChoice::Automatic;
    FrameStats stats;
    if (o.frameStats) {
        d.uncapped = true;
        d.presented = [&stats, &engine](double render, double present) {
            const Engine::FrameTimes& t = engine.frameTimes();
            stats.add({.update = t.update, .drawList = t.drawList, .render = render, .present = present});
            printStamp(stats, engine.scenes().activeName());
        };
    }
    // For the start-up measurement (bench/measure_desktop.sh): the wall clock at the first frame.
    if (const char* timing = std::getenv("POUCH_PARLOR_TIMING"); timing && *timing)
        d.firstFrame = [] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "pouch-parlor: first frame presented at %lld.%09ld\n",
                         static_cast<long long>(now.tv_sec), now.tv_nsec);
        };
    std::unique_ptr<Desktop> desktop;
    try {
        desktop = std::make_unique<Desktop>(engine, catalog, d);
    } catch (const NoDisplayError& e) {
        printError(std::string("no display was found (") + e.what() +
                   ").\nTo run without a window, add --headless, for example:\n"
                   "  pouch-parlor --headless --seconds 5 --screenshot frame.png");
        return exitFailed;
    }
    engine.startScene(first);
    int code = desktop->run();
    if (o.frameStats) std::printf("renderer %s\n%s", desktop->rendererName().c_str(), stats.report().c_str());
    return code;
}
} // namespace

int runApp(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        printError(error);
        return exitUsage;
    }
    if (options->help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    try {
        // Every asset is checked before anything runs, so a missing or broken file stops the game
        // here with its name.
        if (!options->assets.empty()) setAssetsDir(options->assets);
        stressSettings() = {.sprites = options->sprites, .turning = options->turning};
        AssetCatalog catalog = AssetCatalog::load(assetsDir());
        catalog.verify();
        useAssets(catalog);
        if (options->headless || !options->script.empty()) return runHeadless(*options, assets());
        return runWindow(*options, assets());
    } catch (const std::exception& e) {
        printError(e.what());
        return exitFailed;
    }
}

} // namespace pp
