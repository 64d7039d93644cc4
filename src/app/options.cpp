/*
 * Turns the command-line words into an Options, or into one error message for the first bad word.
 * parseOptions walks the words once, and an option that takes a value pulls in the next word
 * through the value lambda, which moves the shared index on. Numbers are parsed whole and checked
 * against their range before the result is returned, so a caller holding an Options need not check
 * those ranges again. Rules between options are tested after the walk, when the order they were
 * given in no longer matters.
 */
#include "app/options.h"

#include "app/run_limits.h"
#include "platform/sdl/screenshot.h"

#include <charconv>
#include <string>

namespace pp {

// The defaults named here (48 MB, 500 coins) are also the initial values in Options, so a change
// to one has to be made in both places.
const char* const usageText =
    "Usage: pouch-parlor [options]\n"
    "Make, decorate and sell little pouches.\n"
    "\n"
    "  --help              show this help and exit\n"
    "  --headless          run without a window\n"
    "  --frames N          stop after N frames\n"
    "  --seconds S         stop after S seconds of play\n"
    "  --seed N            seed the random generator\n"
    "  --now TIME          start with a clock standing at TIME (YYYY-MM-DDTHH:MM:SSZ)\n"
    "  --data-dir DIR      keep saved settings in DIR\n"
    "  --script FILE       play a QA script (implies --headless unless a window is asked for)\n"
    "  --monkey N          play N random events headless on a store of their own, print the\n"
    "                      scenes reached and the warnings, fail when the game gets stuck\n"
    "                      (the same --seed plays the same events)\n"
    "  --screenshot FILE   write the last frame to FILE as PNG\n"
    "  --export-album DIR  copy every kept pouch's picture and album.csv of them into DIR\n"
    "                      (nothing there is overwritten), then exit\n"
    "  --scene NAME        start in scene NAME (the art gallery is \"Gallery\")\n"
    "  --assets DIR        read the game's pictures, fonts and sounds from DIR\n"
    "                      (also $POUCH_PARLOR_ASSETS; default: the game's own)\n"
    "  --window WxH        window size in pixels (up to 8192x8192)\n"
    "  --fullscreen        start fullscreen (F11 toggles)\n"
    "  --renderer R        draw with SDL's \"software\" or \"gpu\" renderer\n"
    "                      (default: gpu where a graphics device is found)\n"
    "  --frame-stats       run frames uncapped; at the exit print frame times and peak memory\n"
    "  --texture-budget MB keep at most MB of decoded pictures, releasing the least recently\n"
    "                      drawn (default 48)\n"
    "  --sprites N         coins of the Stress scene (default 500)\n"
    "  --turning           the Stress scene's coins turn\n";

namespace {
// The whole text must be the number: "12x" stops before the x and is refused, as are an empty
// text, a leading space and a leading plus. After a refusal out may already hold the 12, so
// callers must not use it.
template <class T> bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end;
}
} // namespace

// An option given twice keeps its last value. --help does not end the walk, so a bad word after it
// is still an error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty value is refused too: it would quietly mean the default (an empty --data-dir,
        // the player's own saved game).
        auto value = [&](std::string& out) {
            // The next word is the value whatever it looks like, even one starting with two
            // dashes.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            // Moving i on here keeps the loop from reading the value as an option. The reference a
            // was bound before, so messages still name the option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--turning") {
            o.turning = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--sprites") {
            if (!value(v)) return std::nullopt;
            // Parsing straight into o is harmless on failure, because returning nullopt drops the
            // whole Options.
            if (!parseNumber(v, o.sprites) || o.sprites < 1 || o.sprites > 100000) {
                error = "--sprites needs a whole number from 1 to 100000, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v == "software") {
                o.renderer = Options::Renderer::Software;
            } else if (v == "gpu") {
                o.renderer = Options::Renderer::Gpu;
            } else {
                error = "--renderer needs \"software\" or \"gpu\", not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--texture-budget") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.textureBudgetMb) || o.textureBudgetMb < 1 || o.textureBudgetMb > 4096) {
                error = "--texture-budget needs a whole number of MB from 1 to 4096, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            // 0 is a valid count and differs from no --frames at all, which leaves the optional
            // empty.
            if (!parseNumber(v, n) || n < 0 || n > maxRunFrames) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(maxRunFrames) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--monkey") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 1 || n > maxMonkeyEvents) {
                error = "--monkey needs a whole number of events from 1 to " +
                        std::to_string(maxMonkeyEvents) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            o.monkey = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // Scripts read their waits with the same function, so the limit and the wording agree.
            // Fractions such as 0.5 are taken.
            if (!readRunSeconds(v, s)) {
                error = std::string("--seconds needs ") + runSecondsWanted + ", not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            unsigned long long n = 0;
            if (!value(v)) return std::nullopt;
            // For an unsigned type from_chars takes no minus sign, so -1 is refused rather than
            // wrapped to a huge seed; so is a number too big for the type.
            if (!parseNumber(v, n)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            // An empty optional from the parser is the sign of a bad time, so the field serves as
            // its own check.
            o.now = parseIso8601(v);
            if (!o.now) {
                error = "--now needs a time like 2026-03-01T09:30:00Z, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            // The text options go straight into their fields; the path or name is not checked
            // here, just that it is not empty.
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--export-album") {
            if (!value(o.exportAlbum)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves
            // "960x2", which parseNumber refuses.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 90 || h < 160 || w > OffscreenRenderer::maxSide ||
                h > OffscreenRenderer::maxSide) {
                const std::string most = std::to_string(OffscreenRenderer::maxSide);
                error = "--window needs a size like 540x960, from 90x160 to " + most + "x" + most +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            // Both stay 0 when --window is not given, a size the check above cannot let through.
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            // Bare words land here too, since the program takes no arguments without an option.
            error = "unknown option \"" + a + "\" (try --help)";
            return std::nullopt;
        }
    }
    // Tests whether --monkey was given, not its count.
    if (o.monkey && !o.script.empty()) {
        error = "--monkey and --script cannot be given together";
        return std::nullopt;
    }
    return o;
}

} // namespace pp
