#include "app/app.h"
#include "content/album_export.h"

#include "app/monkey.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "content/config.h"
#include "content/scenes.h"
#include "content/stress_scene.h"
#include "platform/album_store.h"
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// The album of made pouches beside the store, and the pictures it is drawn with. A store that
// lives in memory for this run keeps no album either.
void setUpAlbum(Engine& engine, const SqlitePrefs& store, const AssetCatalog& catalog,
                const std::filesystem::path& dir) {
    engine.setPictureMaker(std::make_unique<OffscreenPictureMaker>(catalog));
    // The album's rows went with a saved game that was moved aside: its pictures go beside it
    // under the same dated name, so none is lost and the fresh album lists nothing it lacks.
    if (const std::filesystem::path& aside = store.movedAside(); !aside.empty()) {
        const std::string suffix = aside.filename().string().substr(SqlitePrefs::fileName.size());
        std::error_code ec;
        if (std::filesystem::exists(dir / AlbumStore::folderName, ec)) {
            std::filesystem::rename(dir / AlbumStore::folderName,
                                    dir / (std::string(AlbumStore::folderName) + suffix), ec);
            if (ec) Log::warning("the album could not be moved aside with the saved game (" + ec.message() + ")");
        }
    }
    engine.setAlbum(std::make_unique<AlbumStore>(store.onDisk() ? dir : std::filesystem::path()));
}

std::string firstSceneOf(const Options& o) {
    return o.scene.empty() ? std::string(firstScene) : o.scene;
}

void printStamp(FrameStats& stats, std::string_view scene) {
    std::string line = stats.sceneShown(scene);
    if (!line.empty()) std::printf("%s\n", line.c_str());
}

// The mix's rules from the game's settings, on whichever mixer the game plays on.
void tuneMix(Mixer& mixer) {
    mixer.rules = {config::mix::voicesPerClip, std::pow(10.0f, config::mix::extraVoiceDb / 20.0f),
                   config::mix::restartWindow};
    for (const char* clip : config::mix::countingClips)
        mixer.pace(clip, config::mix::countingRate);
}

// Headless frames at the fixed step, each drawn as a screenshot would be, with their figures:
// those of a script, then the frames asked for.
class MeasuredRun {
public:
    MeasuredRun(Harness& h, const Options& o, const AssetCatalog& catalog, int width, int height)
        : h_(h), renderer_(catalog, width, height) {
        renderer_.setTextureBudget(static_cast<size_t>(o.textureBudgetMb) << 20);
        h.setAfterFrame([this] { draw(); });
    }
    ~MeasuredRun() { h_.setAfterFrame({}); }
    void report() {
        stats_.setTextures(renderer_.textureMemory());
        std::printf("%s", stats_.report().c_str());
    }

private:
    void draw() {
        auto began = std::chrono::steady_clock::now();
        renderer_.render(h_.engine().drawList());
        double render = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const Engine::FrameTimes& t = h_.engine().frameTimes();
        stats_.add({.update = t.update, .drawList = t.drawList, .render = render});
        printStamp(stats_, h_.engine().scenes().activeName());
    }
    Harness& h_;
    OffscreenRenderer renderer_;
    FrameStats stats_;
};

// False, once said with the names there are, for a scene the game does not have.
bool knownScene(const std::string& name) {
    const std::vector<std::string> names = sceneNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    printError("no scene is named \"" + name + "\"; the scenes are " + list);
    return false;
}

// A fresh folder for one run's saved data, removed with everything in it at the end.
struct ScratchDataDir {
    std::filesystem::path path;
    ScratchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pouch-parlor-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
};

// A script plays in a window when one is asked for (a size or fullscreen) and --headless is not.
bool scriptInWindow(const Options& o) {
    return !o.script.empty() && !o.headless && (o.windowWidth > 0 || o.fullscreen);
}

// The window's look and size, for the game and for a script played in a window.
DesktopOptions windowOptions(const Options& o) {
    DesktopOptions d;
    d.title = windowTitle;
    d.icon = windowIcon;
    d.width = o.windowWidth;
    d.height = o.windowHeight;
    d.fullscreen = o.fullscreen;
    d.renderer = o.renderer == Options::Renderer::Gpu        ? RendererChoice::Accelerated
                 : o.renderer == Options::Renderer::Software ? RendererChoice::Software
                                                             : RendererChoice::Automatic;
    d.textureBudget = static_cast<size_t>(o.textureBudgetMb) << 20;
    return d;
}

void printNoDisplay(const NoDisplayError& e) {
    printError(std::string("no display was found (") + e.what() +
               ").\nTo run without a window, add --headless, for example:\n"
               "  pouch-parlor --headless --seconds 5 --screenshot frame.png");
}

// Plays n random events on the running scene and prints what it saw; 0 for a clean run.
int runMonkey(Harness& h, long n, unsigned long long seed) {
    std::printf("monkey: %ld events on seed %llu from %s\n", n, seed, h.scenes().activeName().c_str());
    std::fflush(stdout);
    const auto began = std::chrono::steady_clock::now();
    MonkeyReport r = Monkey(h, seed).play(n);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::string scenes;
    for (const std::string& name : r.scenes)
        scenes += (scenes.empty() ? "" : ", ") + name;
    std::printf("events %ld in %.1f s (%.0f a second)\nscenes visited: %s\nads closed: %ld\nwarnings: %zu\n",
                r.events, took, took > 0 ? static_cast<double>(r.events) / took : 0.0, scenes.c_str(),
                r.adsClosed, r.warnings.size());
    for (const std::string& line : r.warnings)
        std::printf("  %s\n", line.c_str());
    h.engine().prefs().flush();
    if (r.failure.empty()) return 0;
    printError("monkey on seed " + std::to_string(seed) + ": " + r.failure);
    return exitFailed;
}

int runHeadless(const Options& o, const AssetCatalog& catalog) {
    std::string script, error;
    if (!o.script.empty() && !readScriptFile(o.script, script, error)) {
        printError(error);
        return exitUsage;
    }
    // A script or a monkey given no --data-dir plays on a store of its own, never on the player's
    // saves.
    std::optional<ScratchDataDir> scratch;
    if ((!o.script.empty() || o.monkey) && o.dataDir.empty()) {
        scratch.emplace();
        if (scratch->path.empty()) {
            printError(
                "no temporary folder could be made for the script's saved data; give one with --data-dir");
            return exitFailed;
        }
    }
    const std::filesystem::path dir = scratch ? scratch->path : dataDirOf(o);
    DataDirLock lock(dir); // before the store opens, and let go after it closes
    if (!mayUse(lock, dir)) return exitFailed;
    std::unique_ptr<Desktop> window; // outlives the harness, whose frames it shows
    bool windowClosed = false;
    Harness h(registerScenes);
    // The screen a screenshot shows: the reference canvas unless a window size is given.
    int width = o.windowWidth > 0 ? o.windowWidth : static_cast<int>(Screen::referenceWidth);
    int height = o.windowHeight > 0 ? o.windowHeight : static_cast<int>(Screen::referenceHeight);
    // What the program gives its engine at launch, again after a script's restart.
    SqlitePrefs* store = nullptr;
    auto setUp = [&](Engine& engine) {
        store = &setUpServices(engine, o, dir);
        setUpAlbum(engine, *store, catalog, dir);
        tuneMix(engine.audio());
        engine.setPictureReader(catalogPictureReader(catalog));
        engine.screen().width = width;
        engine.screen().height = height;
    };
    setUp(h.engine());
    if (o.now) h.standClock(*o.now);
    if (scriptInWindow(o)) {
        // The harness plays the script; the window shows each of its frames as it comes.
        try {
            window = std::make_unique<Desktop>(h.engine(), catalog, windowOptions(o));
        } catch (const NoDisplayError& e) {
            printNoDisplay(e);
            return exitFailed;
        }
        width = window->width();
        height = window->height();
        h.engine().screen().width = width;
        h.engine().screen().height = height;
        h.setAfterFrame([&] { windowClosed = windowClosed || !window->show(); });
    }
    std::string first = firstSceneOf(o);
    // The --screenshot picture, of the last frame (a picture needs a drawn frame).
    auto lastShot = [&] {
        if (o.screenshot.empty()) return;
        if (h.engine().time().frameCount == 0) h.frames(1);
        writeScreenshot(h.engine().drawList(), catalog, width, height, o.screenshot);
    };
    std::optional<MeasuredRun> measured;
    if (o.frameStats) measured.emplace(h, o, catalog, width, height);
    // A script starts the first scene itself, after the lines that prepare it.
    if (o.script.empty()) h.load(first);
    if (!o.script.empty()) {
        std::istringstream in(script);
        ScriptHooks hooks([&](const std::string& key, std::string& value, std::string& note) {
            return storedPrefs(*store)(key, value, note);
        });
        hooks.firstScene = first;
        hooks.stopped = [&] { return windowClosed; };
        // A window shows the engine it was opened on, so a script in a window cannot restart.
        if (!window)
            hooks.restart = [&] {
                h.restart();
                setUp(h.engine());
            };
        hooks.screenshot = [&](const std::string& file) -> std::string {
            try {
                writeScreenshot(h.engine().drawList(), catalog, width, height, file);
                return {};
            } catch (const std::exception& e) {
                return e.what();
            }
        };
        ScriptResult r = runScript(h, in, o.script, hooks);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            lastShot(); // the frame it failed on is what a tester wants to see
            return exitFailed;
        }
    }
    if (o.monkey) {
        // A picture of where the monkey ended, stuck or not.
        const int code = runMonkey(h, *o.monkey, o.seed ? *o.seed : Random::entropySeed());
        const Screen& screen = h.engine().screen(); // as the monkey last resized it
        if (!o.screenshot.empty())
            writeScreenshot(h.engine().drawList(), catalog, screen.width, screen.height, o.screenshot);
        return code;
    }
    if (o.frameStats && !o.frames && !o.seconds && o.script.empty()) {
        h.frames(1);
    } else {
        if (o.frames) h.frames(static_cast<int>(*o.frames));
        if (o.seconds) h.seconds(*o.seconds);
    }
    if (measured) {
        measured->report();
        measured.reset();
    }
    lastShot();
    h.engine().prefs().flush();
    return 0;
}

int runWindow(const Options& o, const AssetCatalog& catalog) {
    std::string first = firstSceneOf(o);

    const std::filesystem::path dir = dataDirOf(o);
    DataDirLock lock(dir);
    if (!mayUse(lock, dir)) return exitFailed;
    Engine engine;
    registerScenes(engine.scenes());
    setUpAlbum(engine, setUpServices(engine, o, dir), catalog, dir);
    if (o.now) engine.setClock(std::make_unique<ManualClock>(*o.now));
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
    DesktopOptions d = windowOptions(o);
    d.prefs = &engine.prefs(); // flushed when the window closes
    d.frames = o.frames;
    d.seconds = o.seconds;
    d.screenshot = o.screenshot;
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
    // Built before the window opens, so the window can decode the first screen's pictures while
    // it starts.
    engine.startScene(first);
    std::unique_ptr<Desktop> desktop;
    try {
        desktop = std::make_unique<Desktop>(engine, catalog, d);
    } catch (const NoDisplayError& e) {
        printNoDisplay(e);
        return exitFailed;
    }
    int code = desktop->run();
    if (o.frameStats) {
        stats.setTextures(desktop->textureMemory());
        std::printf("renderer %s\n%s", desktop->rendererName().c_str(), stats.report().c_str());
    }
    return code;
}

// --export-album: the album read as a start reads it (repaired first), copied out.
int runExport(const Options& o) {
    const std::filesystem::path dir = dataDirOf(o);
    DataDirLock lock(dir);
    if (!mayUse(lock, dir)) return exitFailed;
    AlbumStore album(dir);
    if (!album.usable()) {
        printError("the album in " + dir.string() + " cannot be read");
        return exitFailed;
    }
    ExportResult r = exportAlbum(album, o.exportAlbum);
    if (!r.error.empty()) {
        printError(r.error);
        return exitFailed;
    }
    std::printf("%d pictures and %s written to %s\n", r.pictures, r.csv.filename().c_str(),
                o.exportAlbum.c_str());
    return 0;
}
} // namespace

int runApp(const std::vector<std::string>& args) {
#ifdef __GLIBC__
    // Decoded pictures (megabytes each) are mapped and unmapped on their own, so the memory of a
    // released texture goes back to the system instead of staying in the heap; glibc would
    // otherwise raise this threshold past picture sizes after the first large free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
    if (!options->exportAlbum.empty()) return runExport(*options);
    try {
        // Every asset is checked before anything runs, so a missing or broken file stops the game
        // here with its name.
        if (!options->assets.empty()) setAssetsDir(options->assets);
        stressSettings() = {.sprites = options->sprites, .turning = options->turning};
        AssetCatalog catalog = AssetCatalog::load(assetsDir());
        catalog.verify();
        useAssets(catalog);
        if (!knownScene(firstSceneOf(*options))) return exitUsage;
        if (scriptInWindow(*options) && options->frameStats) {
            printError("--frame-stats measures a script headless; leave out --window and --fullscreen");
            return exitUsage;
        }
        if (options->headless || !options->script.empty() || options->monkey)
            return runHeadless(*options, assets());
        return runWindow(*options, assets());
    } catch (const std::exception& e) {
        printError(e.what());
        return exitFailed;
    }
}

} // namespace pp
