/*
 * Reads QA scripts, plays them on a game through the Harness, and reports the first line that
 * fails with its file and number. runScript splits a line into words and hands them to run(),
 * which finds the command in one of three tables, checks the word count and calls its step
 * function. A step returns an empty string for success or the reason it failed, and that
 * convention holds all the way up. The Context carries what steps share: the harness, the caller's
 * hooks, the log lines gathered so far and which words were quoted. The end of the file reads
 * saved settings for comparison and loads script files.
 */
#include "app/script_runner.h"

#include "app/run_limits.h"
#include "platform/album_store.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/image.h"
#include "platform/local_ad_network.h"
#include "platform/log.h"
#include "platform/masked_pictures.h"
#include "platform/paint_surface.h"
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"
#include "platform/text.h"
#include "shop/order_values.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pp {

namespace {
using Words = std::vector<std::string>;

// Splits a line into words; "quoted words" may hold spaces, \" , \\ and \n (a line break).
// quoted[i] tells whether word i was written in quotes.
bool tokenize(const std::string& line, Words& out, std::vector<bool>& quoted, std::string& error) {
    // For example, type Name "say \"hi\"" gives the three words type, Name and say "hi", the last
    // one marked as quoted. A quote opens a quoted word just at the start of a word, so a"b is one
    // plain word, and "" is kept as an empty word. The \r counts as a space so that files with
    // Windows line ends read the same.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size()) break;
        std::string word;
        const size_t start = i;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    const char escaped = line[i++];
                    // Apart from n, an escaped character stands for itself, which covers \" and
                    // \\. A backslash that ends the line escapes nothing, and the text is then
                    // reported as not closed.
                    word += escaped == 'n' ? '\n' : escaped;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // i has moved past the word by now, so its first character is looked up by start. Both
        // lists grow together, which keeps quoted[i] in step with word i.
        quoted.push_back(line[start] == '"');
        out.push_back(std::move(word));
    }
    return true;
}

// The whole text must be used up. from_chars also accepts "inf" and "nan", so isfinite is what
// refuses them; later range checks count on that.
bool number(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

// "DX,DY" in reference pixels.
bool offset(const std::string& s, Vec2& out) {
    // "12,-8" gives (12, -8). A space after the comma is refused, and out is left as it was on
    // failure.
    size_t comma = s.find(',');
    double x, y;
    if (comma == std::string::npos || !number(std::string_view(s).substr(0, comma), x) ||
        !number(std::string_view(s).substr(comma + 1), y))
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool steps(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out >= 1;
}

// The object's own Text comes before one found among its children, so the path of a button can
// answer with its label. No Text at all gives an empty string, not an error.
std::string textOf(Object& o) {
    if (auto* t = o.get<Text>()) return t->text;
    if (auto* t = o.getInChildren<Text>(true)) return t->text;
    return {};
}

// Holds references, so it must not outlive the runScript call that builds it.
struct Context {
    Harness& h;
    const ScriptHooks& hooks;
    const PrefReader& prefs;
    std::vector<std::string> logged; // lines since the start or the last `expect log`
    std::vector<bool> quoted;        // of the current line's words
};

// A command's step returns an empty string or the reason it failed.
using Step = std::string (*)(Context&, const Words&);

// run() checks the word count before it calls step, so a step may index w up to minWords - 1
// without looking. A step with optional words has to test w.size() for the rest.
struct Command {
    const char* name;
    const char* usage;
    size_t minWords, maxWords; // counting the command's own words
    Step step;
};

// Turns the harness's bool into the text convention of the steps. The action is the first argument
// and so has finished by the time lastError() is read.
std::string done(bool ok, const Harness& h) {
    return ok ? std::string() : h.lastError();
}

std::string waitUntilShown(Context& c, const Words& w);

std::string wait(Context& c, const Words& w) {
    // Both forms share one table row of 2 to 5 words, so each form has to check its own count.
    if (w[1] == "until") return waitUntilShown(c, w);
    if (w.size() != 2) return "usage: wait SECONDS | wait until shown PATH SECONDS";
    double s;
    if (!readRunSeconds(w[1], s))
        return std::string("wait needs ") + runSecondsWanted + ", not \"" + w[1] + "\"";
    c.h.seconds(s);
    return {};
}

// `wait until shown PATH SECONDS`: frame by frame until the object is shown, for at most that long.
std::string waitUntilShown(Context& c, const Words& w) {
    if (w.size() != 5 || w[2] != "shown") return "usage: wait until shown PATH SECONDS";
    double s;
    if (!readRunSeconds(w[4], s))
        return std::string("wait until shown needs ") + runSecondsWanted + ", not \"" + w[4] + "\"";
    const std::string& path = w[3];
    // Looked up afresh for each test, since the object may be created or destroyed while frames
    // run; one not found counts as not shown yet.
    auto shown = [&] {
        Object* o = c.h.find(path);
        return o && o->shownInHierarchy();
    };
    // The test comes before the first frame, so an object already shown passes at once, and 0
    // seconds means one look without a frame.
    for (double waited = 0; !shown(); waited += c.h.step()) {
        // The slack absorbs rounding in the sum: ten steps of 0.1 add up to just under 1, and
        // without it a wait of 1 s would run an eleventh frame.
        if (waited >= s - 1e-9)
            return "expected " + path + " to be shown within " + w[4] + " s, but it is not";
        c.h.frames(1);
    }
    return {};
}

constexpr const char* tapUsage = "tap PATH [at DX,DY]";

// Reads `tap PATH [at DX,DY]`; returns why it is wrong, or nothing.
std::string tapOffset(const Words& w, Vec2& by) {
    // The count is checked here in full because taps inside a together group arrive without
    // passing through run(). Three words is an "at" with no offset, or a stray word.
    if (w.size() < 2 || w.size() == 3 || w.size() > 4 || (w.size() == 4 && w[2] != "at"))
        return std::string("usage: ") + tapUsage;
    // Without "at" the caller's by keeps its starting value.
    if (w.size() == 4 && !offset(w[3], by))
        return "tap at needs an offset DX,DY in reference pixels, not \"" + w[3] + "\"";
    return {};
}

std::string tap(Context& c, const Words& w) {
    Vec2 by;
    std::string error = tapOffset(w, by);
    return error.empty() ? done(c.h.tap(w[1], by), c.h) : error;
}

std::string hold(Context& c, const Words& w) {
    double s;
    if (!readRunSeconds(w[2], s))
        return std::string("hold needs ") + runSecondsWanted + ", not \"" + w[2] + "\"";
    return done(c.h.hold(w[1], s), c.h);
}

std::string drag(Context& c, const Words& w) {
    return done(c.h.drag(w[1], w[2]), c.h);
}

std::string press(Context& c, const Words& w) {
    return done(c.h.press(w[1]), c.h);
}

constexpr const char* moveUsage = "move PATH [DX,DY] [STEPS]";

// The offset is known by its comma, so `move PATH 24` gives only the steps.
std::string move(Context& c, const Words& w) {
    Vec2 by;
    // The step count used when the script gives none.
    int n = 12;
    // at walks over the optional words: for move P 5,0 24 it goes from 2 to 3 to 4, and for move P
    // 24 from 2 to 3.
    size_t at = 2;
    if (at < w.size() && w[at].find(',') != std::string::npos) {
        if (!offset(w[at], by))
            return "move needs an offset DX,DY in reference pixels, not \"" + w[at] + "\"";
        ++at;
    }
    if (at < w.size()) {
        // With at still 2 no offset was read, so the bad word could have been meant as either and
        // the message names both.
        if (!steps(w[at], n))
            return (at == 2 ? "move needs an offset DX,DY or a number of steps, not \""
                            : "move needs a whole number of steps from 1, not \"") +
                   w[at] + "\"";
        ++at;
    }
    // A word left over means the wrong order, as in move P 24 5,0, where the steps were taken
    // first.
    if (at < w.size()) return std::string("usage: ") + moveUsage;
    return done(c.h.move(w[1], by, n), c.h);
}

// The held finger rests on an object that moves: onto its centre every frame for SECONDS.
std::string follow(Context& c, const Words& w) {
    double s;
    if (!readRunSeconds(w[2], s))
        return std::string("follow needs ") + runSecondsWanted + ", not \"" + w[2] + "\"";
    return done(c.h.follow(w[1], s), c.h);
}

std::string type(Context& c, const Words& w) {
    return done(c.h.type(w[1], w[2]), c.h);
}

std::string release(Context& c, const Words&) {
    return done(c.h.release(), c.h);
}

// The object and the wanted answer of `expect WHAT PATH true|false`; null, with why in error, when
// the answer is neither or the object is not found.
Object* yesOrNo(Context& c, const Words& w, bool& want, std::string& error) {
    // The answer is checked before the object is looked up, so a misspelt one is reported even
    // when the path is wrong too. want is set once the answer is valid; callers read it after
    // testing the returned pointer.
    if (w[3] != "true" && w[3] != "false") {
        error = "expect " + w[1] + " needs true or false, not \"" + w[3] + "\"";
        return nullptr;
    }
    want = w[3] == "true";
    Object* o = c.h.find(w[2]);
    if (!o) error = c.h.lastError();
    return o;
}

std::string expectScene(Context& c, const Words& w) {
    const std::string& now = c.h.scenes().activeName();
    return now == w[2] ? std::string() : "expected scene \"" + w[2] + "\", but it is \"" + now + "\"";
}

std::string expectShown(Context& c, const Words& w) {
    bool want;
    std::string error;
    Object* o = yesOrNo(c, w, want, error);
    // An object that is not found fails for false as well as for true; expect absent is the check
    // for an object that is gone.
    if (!o) return error;
    if (o->shownInHierarchy() == want) return {};
    return "expected " + w[2] + (want ? " to be shown, but it is hidden" : " to be hidden, but it is shown");
}

std::string expectText(Context& c, const Words& w) {
    Object* o = c.h.find(w[2]);
    if (!o) return c.h.lastError();
    std::string t = textOf(*o);
    return t == w[3] ? std::string()
                     : "expected text \"" + w[3] + "\" at " + w[2] + ", but it is \"" + t + "\"";
}

std::string expectPref(Context& c, const Words& w) {
    std::string value, note;
    // The reader is supplied by the caller and may be empty, and calling an empty one would throw.
    if (!c.prefs) return "no saved-settings store exists";
    const bool stored = c.prefs(w[2], value, note);
    // Settled before the next test, because for this form a reader that finds nothing is the
    // wanted outcome and not an error.
    if (w[3] == "missing")
        return stored ? "expected pref \"" + w[2] + "\" to be missing, but it is " + value : std::string();
    if (!stored) return note.empty() ? "no saved-settings store exists" : note;
    // MIN..MAX: a whole number in that range, both ends included.
    if (const size_t dots = w[3].find(".."); dots != std::string::npos) {
        // Two dots anywhere in the wanted word make it a range: 3..5 splits into 3 and 5, and a
        // stored 5 passes. A bound that is not a number, or bounds in reverse order, is an error
        // in the script.
        double low, high, held;
        if (!number(std::string_view(w[3]).substr(0, dots), low) ||
            !number(std::string_view(w[3]).substr(dots + 2), high) || low > high)
            return "expect pref needs a VALUE or MIN..MAX with MIN <= MAX, not \"" + w[3] + "\"";
        // A stored text that is not a number fails number() and so falls through to the message.
        if (number(value, held) && held >= low && held <= high) return {};
        return "expected pref \"" + w[2] + "\" to be within " + w[3] + ", but it is " + value +
               (note.empty() ? std::string() : " (" + note + ")");
    }
    if (value == w[3]) return {};
    // The comparison is with the value the reader returned; its note just adds detail to a
    // failure, such as a different value held in memory.
    return "expected pref \"" + w[2] + "\" to be " + w[3] + ", but it is " + value +
           (note.empty() ? std::string() : " (" + note + ")");
}

// Enabled: the Button would take a press now.
std::string expectEnabled(Context& c, const Words& w) {
    bool want;
    std::string error;
    Object* o = yesOrNo(c, w, want, error);
    if (!o) return error;
    auto* b = o->get<Button>();
    if (!b) return w[2] + " has no Button";
    // The first reason that applies is the one reported, from the Button's own state to that of
    // the objects above it. A null why means that a press would be taken.
    const char* why = !b->interactable()       ? "its Button is not interactable"
                      : !b->enabled()          ? "its Button is switched off"
                      : !o->shownInHierarchy() ? "it is hidden"
                      : !b->activeAndEnabled() ? "its Button gets no events"
                                               : nullptr;
    if (want && why) return "expected " + w[2] + " to be enabled, but " + why;
    if (!want && !why) return "expected " + w[2] + " to be disabled, but its Button takes presses";
    return {};
}

std::string expectPlaying(Context& c, const Words& w) {
    bool want;
    std::string error;
    Object* o = yesOrNo(c, w, want, error);
    if (!o) return error;
    auto* out = o->get<AudioSource>();
    if (!out) return w[2] + " has no AudioSource";
    if (out->isPlaying() == want) return {};
    return "expected " + w[2] +
           (want ? " to be playing, but it is silent" : " to be silent, but it is playing");
}

std::string expectPresent(Context& c, const Words& w) {
    // One step serves both table rows, and the word after expect tells which. Being found is what
    // counts, not being shown.
    const bool want = w[1] == "present";
    Object* o = c.h.find(w[2]);
    if ((o != nullptr) == want) return {};
    return want ? "expected " + w[2] + " to be present, but " + c.h.lastError()
                : "expected " + w[2] + " to be absent, but it is there (" + o->path() + ")";
}

// The Image of the object at w[2]; null, with why in error.
Image* imageAt(Context& c, const Words& w, std::string& error) {
    Object* o = c.h.find(w[2]);
    if (!o) {
        error = c.h.lastError();
        return nullptr;
    }
    auto* image = o->get<Image>();
    if (!image) error = w[2] + " has no Image";
    return image;
}

std::string expectFill(Context& c, const Words& w) {
    double low, high;
    if (!number(w[3], low) || !number(w[4], high) || low > high)
        return "expect fill needs MIN MAX, two numbers with MIN <= MAX, not \"" + w[3] + " " + w[4] + "\"";
    std::string error;
    Image* image = imageAt(c, w, error);
    if (!image) return error;
    // Both ends are included, so MIN equal to MAX asks for one exact value.
    if (image->fillAmount >= low && image->fillAmount <= high) return {};
    return "expected the fill of " + w[2] + " between " + w[3] + " and " + w[4] + ", but it is " +
           std::to_string(image->fillAmount);
}

std::string expectSprite(Context& c, const Words& w) {
    std::string error;
    Image* image = imageAt(c, w, error);
    if (!image) return error;
    // Compares the name of the texture really drawn, with no translation of composed pictures;
    // expect look does that.
    const Sprite drawn = image->drawnSprite();
    const std::string name = drawn.valid() ? textureName(drawn.texture) : std::string("(no picture)");
    return name == w[3] ? std::string()
                        : "expected " + w[2] + " to draw \"" + w[3] + "\", but it draws \"" + name + "\"";
}

// Where the object's centre lies on the canvas, in reference pixels from its bottom-left corner.
std::string expectPosition(Context& c, const Words& w) {
    double x, y, tolerance;
    if (!number(w[3], x) || !number(w[4], y) || !number(w[5], tolerance) || tolerance < 0)
        return "expect position needs X Y TOL, numbers with TOL >= 0";
    Object* o = c.h.find(w[2]);
    if (!o) return c.h.lastError();
    // screenPoint() answers in screen pixels, which change with the window; converting to the
    // canvas lets one script hold for different window sizes.
    const Vec2 at = c.h.engine().screen().screenToCanvas(c.h.screenPoint(*o));
    // The tolerance applies to each axis by itself: with TOL 5, an object 4 off in x and 4 off in
    // y passes. The message rounds to whole pixels, so a near miss may read like the wanted place.
    if (std::abs(at.x - x) <= tolerance && std::abs(at.y - y) <= tolerance) return {};
    return "expected " + w[2] + " at " + w[3] + "," + w[4] + " (within " + w[5] + "), but it is at " +
           std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y));
}

// The gains of the voices playing the clip now; null, with why in error, off the headless mixer.
const HeadlessMixer* mixerOf(Context& c, std::string& error) {
    // The cast gives null when the engine plays through another mixer, so sound and muted
    // expectations fail there with this reason instead of a wrong answer.
    const auto* mixer = dynamic_cast<const HeadlessMixer*>(&c.h.engine().audio());
    if (!mixer) error = "the sound is not played by the headless mixer";
    return mixer;
}

// A muted voice still plays (at gain 0), as the mixer counts it.
std::string expectSound(Context& c, const Words& w) {
    if (w[3] != "playing" && w[3] != "stopped")
        return "expect sound needs playing or stopped, not \"" + w[3] + "\"";
    std::string error;
    const HeadlessMixer* mixer = mixerOf(c, error);
    if (!mixer) return error;
    // The mixer's list of gains for a clip is empty when no voice plays it.
    const bool playing = !mixer->gainsOf(w[2]).empty();
    if (playing == (w[3] == "playing")) return {};
    return "expected the sound \"" + w[2] + "\" to be " + w[3] + ", but it is " +
           (playing ? "playing" : "stopped");
}

std::string expectMuted(Context& c, const Words& w) {
    if (w[3] != "true" && w[3] != "false") return "expect muted needs true or false, not \"" + w[3] + "\"";
    std::string error;
    const HeadlessMixer* mixer = mixerOf(c, error);
    if (!mixer) return error;
    const std::vector<float> gains = mixer->gainsOf(w[2]);
    // A clip that is not playing is neither muted nor heard, so it fails for true and for false.
    if (gains.empty()) return "expected the sound \"" + w[2] + "\" muted " + w[3] + ", but it is not playing";
    // One voice above gain 0 is enough to be heard: gains of 0 and 0.5 give false. The empty list,
    // which would leave this true, was turned away above.
    bool muted = true;
    for (float g : gains)
        muted = muted && g <= 0;
    if (muted == (w[3] == "true")) return {};
    return "expected the sound \"" + w[2] + "\" " +
           (muted ? "to be heard, but it is muted" : "to be muted, but it is heard");
}

std::string expectLog(Context& c, const Words& w) {
    bool found = false;
    for (const std::string& line : c.logged)
        found = found || line.find(w[2]) != std::string::npos;
    // Built before the lines are cleared, since it quotes the last of them.
    std::string seen =
        c.logged.empty() ? std::string("nothing was logged") : "the last line is \"" + c.logged.back() + "\"";
    // Cleared whether the text was found or not, so the next expect log sees just what is logged
    // from here on. Two expectations about the same moment therefore cannot both match the same
    // lines.
    c.logged.clear();
    return found ? std::string() : "expected a logged line with \"" + w[2] + "\", but " + seen;
}

// The pouches the album keeps, all or of one mode, once the pictures being written are in.
std::string expectAlbum(Context& c, const Words& w) {
    int want = 0;
    const auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), want);
    if (ec != std::errc() || end != w[2].data() + w[2].size() || want < 0)
        return "expect album needs a count of 0 or more, not \"" + w[2] + "\"";
    AlbumStore* album = c.h.engine().album();
    if (!album) return "this run keeps no album";
    // Lets pending pictures finish first; without it the count could depend on how fast they are
    // written.
    album->settle(true);
    int kept = 0;
    // Without a MODE every entry adds one, with it just those whose mode is exactly that word.
    for (const AlbumEntry& e : album->entries())
        kept += w.size() < 4 || e.mode == w[3];
    const std::string what = w.size() < 4 ? "pouches" : w[3] + " pouches";
    return kept == want ? std::string()
                        : "expected " + std::to_string(want) + " " + what + " in the album, but it keeps " +
                              std::to_string(kept);
}

// Loads a scene; the first load of a run builds it before any frame.
std::string scene(Context& c, const Words& w) {
    // Tested first so that a misspelt name gets its own message, apart from a scene that exists
    // but fails to load.
    if (!c.h.scenes().isRegistered(w[1])) return "no scene is named \"" + w[1] + "\"";
    return c.h.load(w[1]) ? std::string() : "the scene \"" + w[1] + "\" could not be loaded";
}

// The game closes and starts again on the same store, in the scene a launch opens (the scene that
// ran, for a run given none).
std::string restart(Context& c, const Words&) {
    if (!c.hooks.restart) return "this run cannot restart the game";
    // A press begun in the old game would have no place to end in the new one, so the script must
    // lift the finger itself.
    if (c.h.fingerDown()) return "the finger is down; release it before the restart";
    // Copied before the hook runs, because the name of the running scene may not survive the
    // restart.
    const std::string first =
        c.hooks.firstScene.empty() ? std::string(c.h.scenes().activeName()) : c.hooks.firstScene;
    c.hooks.restart();
    if (first.empty()) return "no scene ran before the restart, so none can start after it";
    return scene(c, {"scene", first});
}

// `clock advance SECONDS`: the standing clock moves on by whole seconds (0 or more).
std::string clockAdvance(Context& c, const Words& w) {
    if (w[1] != "advance") return "usage: clock advance SECONDS";
    std::int64_t s = 0;
    // Parsed as an integer that must fill the word, so 1.5 stops at the dot and is refused.
    auto [p, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), s);
    if (ec != std::errc{} || p != w[2].data() + w[2].size() || s < 0)
        return "clock advance needs a whole number of seconds from 0, not \"" + w[2] + "\"";
    c.h.advanceClock(s);
    return {};
}

// `set pref KEY VALUE`: a whole number is saved as an integer, "quoted" as text. The store keeps
// whole numbers and texts only, so a number with a fraction is saved as its text.
std::string setPref(Context& c, const Words& w) {
    // The table asks for exactly four words, so index 3 exists. The quotes are gone from w[3] by
    // now; this flag is the one trace left of them.
    const bool quoted = c.quoted[3];
    Prefs& prefs = c.h.engine().prefs();
    std::int32_t i = 0;
    double real = 0;
    // 7 is saved as an integer and "7" as text. 2.5 stops at the dot, and 3000000000 does not fit
    // 32 bits, so both are saved as text; a bare abc is refused.
    auto [p, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), i);
    if (!quoted && ec == std::errc{} && p == w[3].data() + w[3].size())
        prefs.setInt(w[2], i);
    else if (quoted || number(w[3], real))
        prefs.setString(w[2], w[3]);
    else
        return "set pref needs a whole number, a number or a \"quoted text\", not " + w[3];
    // Written out at once, so that an expect pref reading from the store finds the new value.
    prefs.flush();
    return {};
}

// `set order POUCH BG STICKER DIAMOND KEYCHAIN`: the customer's order, so a script can check a
// verdict. Each value must be an item that exists.
std::string setOrder(Context&, const Words& w) {
    // The order belongs to the game and need not exist yet when the script asks.
    Order_Values* order = Order_Values::instance.get();
    if (!order) return "no order object exists";
    struct Value {
        const char* name;
        int count;
        int* into;
    };
    // The rows stand in the order of the command's words. count is one past the largest value, so
    // a count of 4 allows 0 to 3, and into points at the live order.
    const Value values[] = {{"POUCH", Order_Values::pouchKinds, &order->_pouch},
                            {"BG", Order_Values::backgrounds, &order->_pouch_bg},
                            {"STICKER", Order_Values::stickers, &order->_sticker},
                            {"DIAMOND", Order_Values::diamonds, &order->_diamond},
                            {"KEYCHAIN", Order_Values::keychains, &order->_keychain}};
    // The five values are read here first, so a bad one returns before anything has been changed.
    int read[5];
    for (size_t k = 0; k < 5; ++k) {
        // The two words "set order" come before the values.
        const std::string& word = w[k + 2];
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), read[k]);
        if (ec != std::errc{} || p != word.data() + word.size() || read[k] < 0 || read[k] >= values[k].count)
            return std::string("set order needs ") + values[k].name + " from 0 to " +
                   std::to_string(values[k].count - 1) + ", not \"" + word + "\"";
    }
    // Reached when all five are valid, so the order changes as a whole or not at all.
    for (size_t k = 0; k < 5; ++k)
        *values[k].into = read[k];
    return {};
}

std::string deletePref(Context& c, const Words& w) {
    // The table knows this command by "delete" alone, so the second word has to be checked here.
    if (w[1] != "pref") return "usage: delete pref KEY";
    c.h.engine().prefs().deleteKey(w[2]);
    c.h.engine().prefs().flush();
    return {};
}

std::string timescale(Context& c, const Words& w) {
    double x;
    if (!number(w[1], x) || x < 0 || x > 100)
        return "timescale needs a number from 0 to 100, not \"" + w[1] + "\"";
    c.h.engine().setTimeScale(x);
    return {};
}

std::string screenshot(Context& c, const Words& w) {
    // The hook is optional: a caller that cannot draw pictures leaves it empty, and the script
    // line then fails with a reason.
    if (!c.hooks.screenshot) return "this run cannot take screenshots";
    if (c.h.engine().time().frameCount == 0) c.h.frames(1); // a picture needs a drawn frame
    return c.hooks.screenshot(w[1]);
}

// A text as a script writes it: quoted, with \", \\ and \n.
std::string scriptText(const std::string& text) {
    // The reverse of tokenize(): a text printed by dump can be pasted into an expect text line and
    // reads back the same, and line breaks inside it do not break up the tree.
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    return out + "\"";
}

// One line an object, indented by its depth: its name, shown or hidden, its Button's state and
// its own text.
void dumpTree(const Object& o, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.name +
           (o.shownInHierarchy() ? " shown" : " hidden");
    // Says nothing of being hidden, which has its own word: a line can read "hidden enabled",
    // though expect enabled would call that button disabled.
    if (auto* b = o.get<Button>()) out += b->interactable() && b->enabled() ? " enabled" : " disabled";
    if (auto* t = o.get<Text>()) out += " " + scriptText(t->text);
    out += '\n';
    // Children already marked for destruction are left out, as they are about to go.
    for (const Object* child : o.children())
        if (!child->destroyRequested()) dumpTree(*child, depth + 1, out);
}

std::string dump(Context& c, const Words& w) {
    std::string out;
    // With a path just that object's tree is printed; without one the active scene's roots come
    // first and the kept ones after them.
    if (w.size() == 2) {
        Object* o = c.h.find(w[1]);
        if (!o) return c.h.lastError();
        dumpTree(*o, 0, out);
    } else {
        SceneManager& scenes = c.h.scenes();
        if (scenes.active())
            for (const Object* root : scenes.active()->roots())
                dumpTree(*root, 0, out);
        for (const Object* root : scenes.kept().roots())
            dumpTree(*root, 0, out);
    }
    std::fputs(out.c_str(), stdout);
    // Flushed so that the tree is out before whatever the next lines do, even if the game then
    // crashes.
    std::fflush(stdout);
    return {};
}

// Frames run, up to a minute of real time, until done() holds; false if it never does.
template <class Done> bool waitFor(Harness& h, Done done) {
    // done() is asked before the first frame, so a condition that already holds costs none. The
    // limit counts harness steps: at a step of 0.5 s it gives up after 121 frames, the first count
    // past 60 s.
    for (int i = 0; !done(); ++i) {
        if (i * h.step() > 60) return false;
        h.frames(1);
    }
    return true;
}

constexpr const char* adsUsage = "ads fill|nofill|fail|close|reward | ads cap SECONDS";

std::string ads(Context& c, const Words& w) {
    auto* network = dynamic_cast<LocalAdNetwork*>(&c.h.engine().ads());
    if (!network) return "the ads are not this build's own network";
    using Loads = LocalAdNetwork::Loads;
    // Both sides must agree: cap needs its third word, and the other forms may not have one.
    if ((w[1] == "cap") != (w.size() == 3)) return std::string("usage: ") + adsUsage;
    if (w[1] == "cap") {
        double cap = 0;
        if (!number(w[2], cap) || cap < 0)
            return "ads cap needs the seconds from one interstitial to the next, 0 or more, not \"" + w[2] +
                   "\"";
        network->interstitialCap = cap;
        return {};
    }
    // These settings return at once and need no ad on screen, which is why opening() lets them
    // come before the first scene.
    if (w[1] == "fill" || w[1] == "nofill" || w[1] == "fail") {
        network->loads = w[1] == "fill" ? Loads::Fill : w[1] == "nofill" ? Loads::NoFill : Loads::Fail;
        return {};
    }
    if (w[1] != "close" && w[1] != "reward") return std::string("usage: ") + adsUsage;
    // The result is dropped because the next line asks the network again and words the failure.
    waitFor(c.h, [&] { return network->fullScreenUp(); });
    if (!network->fullScreenUp()) return "no full-screen ad is showing";
    if (w[1] == "reward") {
        if (network->fullScreenFormat() != AdFormat::Rewarded) return "the ad showing is not a rewarded one";
        // Waits for the payment before looking for the close control, so the ad is not closed
        // before it has paid.
        if (!waitFor(c.h, [&] { return network->rewardPaid(); })) return "the rewarded ad never paid";
    }
    // The control may appear some time after the ad does, so a tap has to wait for it.
    if (!waitFor(c.h, [&] { return network->shownCloseControl() != nullptr; }))
        return "the ad's close control never appeared";
    Object* close = network->shownCloseControl();
    // Closed by a tap on its path, the way a script would do it, so the ad's own handling of the
    // press is exercised too.
    const std::string path = close->path();
    if (!c.h.tap(path)) return c.h.lastError();
    return waitFor(c.h, [&] { return !network->fullScreenUp(); })
               ? std::string()
               : "the ad did not close when its close control was tapped";
}

// Voices: the clip sounds now, on no more voices than N (a burst of it is held to a few).
std::string expectVoices(Context& c, const Words& w) {
    int most = 0;
    const auto [end, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), most);
    if (ec != std::errc() || end != w[3].data() + w[3].size() || most < 1)
        return "expect voices needs a count of at least 1, not \"" + w[3] + "\"";
    const int n = c.h.engine().audio().voicesOf(w[2]);
    // With N of 3, one to three voices pass; silence fails as surely as a fourth voice.
    if (n >= 1 && n <= most) return {};
    return "expected " + w[2] + " to sound on 1 to " + w[3] + " voices, but it sounds on " +
           std::to_string(n);
}

// Looked up by a line's first word. The counts span the shortest and longest form of a command, so
// those with several forms check further in their step. together and end are missing on purpose:
// runScript handles them, since they span several lines.
const Command commands[] = {
    {"wait", "wait SECONDS | wait until shown PATH SECONDS", 2, 5, wait},
    {"tap", tapUsage, 2, 4, tap},
    {"hold", "hold PATH SECONDS", 3, 3, hold},
    {"drag", "drag PATH PATH", 3, 3, drag},
    {"press", "press PATH", 2, 2, press},
    {"move", moveUsage, 2, 4, move},
    {"release", "release", 1, 1, release},
    {"type", "type PATH \"TEXT\"", 3, 3, type},
    {"scene", "scene NAME", 2, 2, scene},
    {"delete", "delete pref KEY", 3, 3, deletePref},
    {"ads", adsUsage, 2, 3, ads},
    {"timescale", "timescale X", 2, 2, timescale},
    {"screenshot", "screenshot FILE", 2, 2, screenshot},
    {"dump", "dump [PATH]", 1, 2, dump},
    {"clock", "clock advance SECONDS", 3, 3, clockAdvance},
    {"follow", "follow PATH SECONDS", 3, 3, follow},
    {"restart", "restart", 1, 1, restart},
};

// Looked up by the word after "set".
const Command settings[] = {
    {"pref", "set pref KEY VALUE", 4, 4, setPref},
    {"order", "set order POUCH BG STICKER DIAMOND KEYCHAIN", 7, 7, setOrder},
};

// The painted part of the silhouette of the PaintSurface on PATH lies in [MIN, MAX].
std::string expectPainted(Context& c, const Words& w) {
    double low, high;
    if (!number(w[3], low) || !number(w[4], high) || low > high)
        return "expect painted needs MIN MAX, two fractions with MIN <= MAX, not \"" + w[3] + " " + w[4] +
               "\"";
    Object* o = c.h.find(w[2]);
    if (!o) return c.h.lastError();
    auto* surface = o->get<PaintSurface>();
    if (!surface) return w[2] + " has no PaintSurface";
    const double painted = surface->layer().paintedFraction();
    // Both ends are included. The message shows four digits, so 0.50004 against a MAX of 0.5 fails
    // and reads 0.5000.
    if (painted >= low && painted <= high) return {};
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.4f", painted);
    return "expected " + w[2] + " to be painted between " + w[3] + " and " + w[4] + ", but it is " + figure;
}

// The picture the Image on PATH draws ("_MainTex" when its material has one) is NAME; a picture
// composed by a MaskedPictures answers to its pattern's name.
std::string expectLook(Context& c, const Words& w) {
    Object* o = c.h.find(w[2]);
    if (!o) return c.h.lastError();
    auto* image = o->get<Image>();
    if (!image) return w[2] + " has no Image";
    TextureId drawn = image->drawnSprite().texture;
    // The drawn texture may be one composed at run time; a composer of the active scene that knows
    // it gives the pattern it was made from. One that no composer knows keeps its own name.
    if (Scene* scene = c.h.scenes().active()) {
        std::vector<MaskedPictures*> composers;
        scene->findAllOfType(composers, true);
        for (MaskedPictures* m : composers)
            if (TextureId pattern = m->patternOf(drawn)) drawn = pattern;
    }
    const std::string& name = textureName(drawn);
    return name == w[3] ? std::string()
                        : "expected " + w[2] + " to look like " + w[3] + ", but it draws " +
                              (name.empty() ? "nothing" : name);
}

std::string expectUncovered(Context& c, const Words& w) {
    Object* o = c.h.find(w[2]);
    if (!o) return c.h.lastError();
    // Tested apart so that a hidden object is called hidden, and uncovered() is left to explain
    // what lies over a shown one.
    if (!o->shownInHierarchy()) return "expected " + w[2] + " to be in sight, but it is hidden";
    return c.h.uncovered(w[2]) ? std::string()
                               : "expected " + w[2] + " to be in sight, but " + c.h.lastError();
}

// Looked up by the word after "expect".
const Command expectations[] = {
    {"scene", "expect scene NAME", 3, 3, expectScene},
    {"shown", "expect shown PATH true|false", 4, 4, expectShown},
    {"text", "expect text PATH \"TEXT\"", 4, 4, expectText},
    {"pref", "expect pref KEY VALUE|MIN..MAX|missing", 4, 4, expectPref},
    {"enabled", "expect enabled PATH true|false", 4, 4, expectEnabled},
    {"playing", "expect playing PATH true|false", 4, 4, expectPlaying},
    {"absent", "expect absent PATH", 3, 3, expectPresent},
    {"present", "expect present PATH", 3, 3, expectPresent},
    {"fill", "expect fill PATH MIN MAX", 5, 5, expectFill},
    {"sprite", "expect sprite PATH NAME", 4, 4, expectSprite},
    {"position", "expect position PATH X Y TOL", 6, 6, expectPosition},
    {"log", "expect log \"TEXT\"", 3, 3, expectLog},
    {"sound", "expect sound NAME playing|stopped", 4, 4, expectSound},
    {"muted", "expect muted NAME true|false", 4, 4, expectMuted},
    {"painted", "expect painted PATH MIN MAX", 5, 5, expectPainted},
    {"look", "expect look PATH NAME", 4, 4, expectLook},
    {"voices", "expect voices CLIP N", 4, 4, expectVoices},
    {"uncovered", "expect uncovered PATH", 3, 3, expectUncovered},
    {"album", "expect album N [MODE]", 3, 4, expectAlbum},
};

// N is taken from the array itself, so a row added to a table is found without a count to update.
// The first match wins, so names within a table must differ.
template <size_t N> const Command* lookUp(const Command (&table)[N], const std::string& name) {
    for (const Command& c : table)
        if (name == c.name) return &c;
    return nullptr;
}

// Runs one command; returns an empty string or the reason it failed.
std::string run(Context& c, const Words& w) {
    const Command* cmd = nullptr;
    // expect and set are found by their second word, so its presence is tested before w[1] is
    // read. The caller guarantees at least one word.
    if (w[0] == "expect") {
        static const char* const known = "scene, shown, text, pref, enabled, playing, absent, present, fill, "
                                         "sprite, position, log, sound, "
                                         "muted, painted, look, voices or uncovered";
        if (w.size() < 2) return std::string("usage: expect WHAT ... (") + known + ")";
        cmd = lookUp(expectations, w[1]);
        if (!cmd) return "unknown expectation \"" + w[1] + "\" (" + known + ")";
    } else if (w[0] == "set") {
        if (w.size() < 2) return "usage: set pref KEY VALUE | set order POUCH BG STICKER DIAMOND KEYCHAIN";
        cmd = lookUp(settings, w[1]);
        if (!cmd) return "unknown setting \"" + w[1] + "\" (pref or order)";
    } else {
        cmd = lookUp(commands, w[0]);
        if (!cmd) return "unknown command \"" + w[0] + "\"";
    }
    // Guards the indexing in the steps: without it a short line would make them read past the end
    // of w.
    if (w.size() < cmd->minWords || w.size() > cmd->maxWords) return std::string("usage: ") + cmd->usage;
    return cmd->step(c, w);
}
} // namespace

namespace {
// The commands that may open a script, before its first scene starts: those that prepare the
// store or the ad network (not `ads close` or `ads reward`, which wait for an ad on screen).
bool opening(const Words& w) {
    // A bare ads is no setting; it counts as an ordinary line and gets its usage message from
    // run().
    const bool adSetting = w[0] == "ads" && w.size() > 1 && w[1] != "close" && w[1] != "reward";
    return w[0] == "scene" || w[0] == "set" || w[0] == "delete" || adSetting;
}
} // namespace

// Plays the script until its end or its first failing line. Blank lines and comments are counted
// but not run. The first scene starts as late as possible, before the first line that is not an
// opening one, so that lines preparing the store take effect before the game reads it.
ScriptResult runScript(Harness& h, std::istream& in, const std::string& fileName, const ScriptHooks& hooks) {
    // Declared before the tap that writes into it, so it is destroyed after the tap has gone.
    Context context{h, hooks, hooks.prefs, {}, {}};
    // The lines logged while the script runs, for `expect log`, each passed on as before.
    LogTap tap([&context](LogLevel, std::string_view line) {
        context.logged.emplace_back(line);
        return true;
    });
    // Starts the first scene once the opening lines are done; why it could not, or nothing.
    auto start = [&]() -> std::string {
        // May be called again and again: with a scene already active, or no first scene given, it
        // does nothing.
        if (h.scenes().active() || hooks.firstScene.empty()) return {};
        return scene(context, {"scene", hooks.firstScene});
    };
    std::string line;
    int number = 0;
    auto failed = [&](const std::string& reason) {
        // number is captured by reference, so the message names the line being read at the time of
        // the failure.
        return ScriptResult{false, number, fileName + ":" + std::to_string(number) + ": " + reason};
    };
    // The taps between `together` and `end`, sent in one frame at the end.
    bool together = false;
    int togetherLine = 0;
    std::vector<Harness::Touch> touches;
    auto begin = [&](const Words& w) -> std::string {
        if (w.size() != 1) return "usage: together, then a tap a line, then end";
        together = true;
        // Remembered for the message when the file ends with the group still open.
        togetherLine = number;
        touches.clear();
        return {};
    };
    auto group = [&](const Words& w) -> std::string {
        if (w[0] == "end") {
            // Closed before the taps are sent, so the next line is an ordinary command again.
            together = false;
            return done(h.tapTogether(touches), h);
        }
        if (w[0] != "tap") return "only taps go between together and end, not \"" + w[0] + "\"";
        Vec2 by;
        std::string error = tapOffset(w, by);
        // Nothing is pressed yet; the path and offset wait in touches until end.
        if (error.empty()) touches.push_back({w[1], by});
        return error;
    };
    while (std::getline(in, line)) {
        ++number;
        // Comes before the test for comments, so an overlong comment is refused as well.
        if (line.size() > maxScriptLineBytes) return failed("the line is longer than 64 KB");
        Words words;
        // tokenize() appends, so flags left from the line before would put the words and their
        // quotes out of step.
        context.quoted.clear();
        std::string error;
        size_t first = line.find_first_not_of(" \t\r");
        // A # opens a comment as the first character after the blanks; later in a line it is an
        // ordinary word.
        if (first == std::string::npos || line[first] == '#') continue;
        if (tokenize(line, words, context.quoted, error) && !words.empty()) {
            if (!opening(words)) error = start();
            // An open group is asked first, so a second together inside it is refused there. A
            // failed start skips the command and reports why the scene did not load.
            if (error.empty())
                error = together ? group(words) : words[0] == "together" ? begin(words) : run(context, words);
        }
        if (!error.empty()) return failed(error);
        // Asked after each line that ran, so a window closed in the middle of a command is noticed
        // once that command returns.
        if (hooks.stopped && hooks.stopped()) return failed("the window was closed");
    }
    if (together) {
        // Moves the reported line back to where the group was opened, as the end of the file would
        // tell little.
        number = togetherLine;
        return failed("together is not closed by end");
    }
    // A script of opening lines alone, or an empty one, still has to start its first scene to
    // pass.
    if (std::string error = start(); !error.empty()) return failed(error);
    if (h.fingerDown()) return failed("the script ends with the finger down; release it first");
    return {};
}

namespace {
// A saved value as the text a script compares with.
std::string textOf(const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return "(neither an integer nor a text)";
}

// What the game holds for key in memory, as text; empty when it holds nothing.
std::string held(const Prefs& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return {};
    // The same integer read with two different defaults means the key holds an integer.
    std::int32_t low = prefs.getInt(key, INT32_MIN), high = prefs.getInt(key, INT32_MAX);
    // A text key gives back the two defaults, which differ, so it is read as a string. An integer
    // reads the same both times, even one equal to INT32_MIN.
    return low == high ? std::to_string(low) : prefs.getString(key, "");
}
} // namespace

// The reader keeps a reference to the store, so the store must outlive it. It answers with the
// value on disk and uses the one in memory just for the note.
PrefReader storedPrefs(const SqlitePrefs& store) {
    return [&store](const std::string& key, std::string& value, std::string& note) {
        const std::string inMemory = held(store, key);
        const std::string holds = "the game holds " + inMemory + " for this run only";
        PrefValue onDisk;
        std::string why;
        if (!store.readStored(key, onDisk, why)) {
            note = "the saved setting \"" + key + "\" is not stored: " + why;
            // The game may hold a value that never reached the disk, and the note then says so,
            // which tells a failed save from a key that was never set.
            if (store.hasKey(key)) note += " (" + holds + ")";
            return false;
        }
        value = textOf(onDisk);
        // A difference is still a successful read: the note explains it, and expect pref shows it
        // if the stored value is not the wanted one.
        if (store.hasKey(key) && inMemory != value) note = holds;
        return true;
    };
}

// Fills text with the whole file, or returns false with error set. Once the file has been opened,
// a failure leaves text empty, so a script cut short cannot be run by mistake.
bool readScriptFile(const std::string& file, std::string& text, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "the script \"" + file + "\" " + why;
        return false;
    };
    // Not blocking, so a pipe with no writer is refused below instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat st {};
    // Holds the first reason to refuse, worded at once because closing the file may change errno.
    // While it is empty the reading goes on.
    std::string why;
    if (fstat(fd, &st) != 0)
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (S_ISDIR(st.st_mode))
        why = "is a folder, not a file";
    else if (!S_ISREG(st.st_mode))
        why = "is not a regular file";
    else if (static_cast<unsigned long long>(st.st_size) > maxScriptBytes)
        why = "is larger than 4 MB";
    text.clear();
    // Read to the end whatever fstat said, so a file that grew since is caught by the limit too.
    char buffer[65536];
    while (why.empty()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) why = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
        // Tested after each block, so the text can pass the limit by one buffer at most before the
        // loop ends.
        if (text.size() > maxScriptBytes) why = "is larger than 4 MB";
    }
    ::close(fd);
    // Reached after the close, so no refusal leaves the file open.
    if (!why.empty()) {
        text.clear();
        return refuse(why);
    }
    return true;
}

} // namespace pp
