#include "app/script_runner.h"

#include "app/run_limits.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/sqlite_prefs.h"
#include "platform/text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pp {

namespace {
using Words = std::vector<std::string>;

// Splits a line into words; "quoted words" may hold spaces and \" or \\.
bool tokenize(const std::string& line, Words& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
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
        out.push_back(std::move(word));
    }
    return true;
}

bool number(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

// "DX,DY" in reference pixels.
bool offset(const std::string& s, Vec2& out) {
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

std::string textOf(Object& o) {
    if (auto* t = o.get<Text>()) return t->text;
    if (auto* t = o.getInChildren<Text>(true)) return t->text;
    return {};
}

struct Context {
    Harness& h;
    const PrefReader& prefs;
};

// A command's step returns an empty string or the reason it failed.
using Step = std::string (*)(Context&, const Words&);

struct Command {
    const char* name;
    const char* usage;
    size_t minWords, maxWords; // counting the command's own words
    Step step;
};

std::string done(bool ok, const Harness& h) {
    return ok ? std::string() : h.lastError();
}

std::string wait(Context& c, const Words& w) {
    double s;
    if (!readRunSeconds(w[1], s))
        return std::string("wait needs ") + runSecondsWanted + ", not \"" + w[1] + "\"";
    c.h.seconds(s);
    return {};
}

std::string tap(Context& c, const Words& w) {
    return done(c.h.tap(w[1]), c.h);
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
    int n = 12;
    size_t at = 2;
    if (at < w.size() && w[at].find(',') != std::string::npos) {
        if (!offset(w[at], by))
            return "move needs an offset DX,DY in reference pixels, not \"" + w[at] + "\"";
        ++at;
    }
    if (at < w.size()) {
        if (!steps(w[at], n))
            return (at == 2 ? "move needs an offset DX,DY or a number of steps, not \""
                            : "move needs a whole number of steps from 1, not \"") +
                   w[at] + "\"";
        ++at;
    }
    if (at < w.size()) return std::string("usage: ") + moveUsage;
    return done(c.h.move(w[1], by, n), c.h);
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
    if (!c.prefs || !c.prefs(w[2], value, note))
        return note.empty() ? "no saved-settings store exists" : note;
    if (value == w[3]) return {};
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

// Voices: the clip sounds now, on no more voices than N (a burst of it is held to a few).
std::string expectVoices(Context& c, const Words& w) {
    int most = 0;
    const auto [end, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), most);
    if (ec != std::errc() || end != w[3].data() + w[3].size() || most < 1)
        return "expect voices needs a count of at least 1, not \"" + w[3] + "\"";
    const int n = c.h.engine().audio().voicesOf(w[2]);
    if (n >= 1 && n <= most) return {};
    return "expected " + w[2] + " to sound on 1 to " + w[3] + " voices, but it sounds on " +
           std::to_string(n);
}

const Command commands[] = {
    {"wait", "wait SECONDS", 2, 2, wait},      {"tap", "tap PATH", 2, 2, tap},
    {"hold", "hold PATH SECONDS", 3, 3, hold}, {"drag", "drag PATH PATH", 3, 3, drag},
    {"press", "press PATH", 2, 2, press},      {"move", moveUsage, 2, 4, move},
    {"release", "release", 1, 1, release},     {"type", "type PATH \"TEXT\"", 3, 3, type},
};

// Looked up by the word after "expect".
const Command expectations[] = {
    {"scene", "expect scene NAME", 3, 3, expectScene},
    {"shown", "expect shown PATH true|false", 4, 4, expectShown},
    {"text", "expect text PATH \"TEXT\"", 4, 4, expectText},
    {"pref", "expect pref KEY VALUE", 4, 4, expectPref},
    {"enabled", "expect enabled PATH true|false", 4, 4, expectEnabled},
    {"playing", "expect playing PATH true|false", 4, 4, expectPlaying},
    {"voices", "expect voices CLIP N", 4, 4, expectVoices},
};

template <size_t N> const Command* lookUp(const Command (&table)[N], const std::string& name) {
    for (const Command& c : table)
        if (name == c.name) return &c;
    return nullptr;
}

// Runs one command; returns an empty string or the reason it failed.
std::string run(Context& c, const Words& w) {
    const Command* cmd = nullptr;
    if (w[0] == "expect") {
        if (w.size() < 2) return "usage: expect scene|shown|text|pref|enabled|playing|voices ...";
        cmd = lookUp(expectations, w[1]);
        if (!cmd)
            return "unknown expectation \"" + w[1] +
                   "\" (scene, shown, text, pref, enabled, playing or voices)";
    } else {
        cmd = lookUp(commands, w[0]);
        if (!cmd) return "unknown command \"" + w[0] + "\"";
    }
    if (w.size() < cmd->minWords || w.size() > cmd->maxWords) return std::string("usage: ") + cmd->usage;
    return cmd->step(c, w);
}
} // namespace

ScriptResult runScript(Harness& h, std::istream& in, const std::string& fileName, const PrefReader& prefs) {
    Context context{h, prefs};
    std::string line;
    int number = 0;
    auto failed = [&](const std::string& reason) {
        return ScriptResult{false, number, fileName + ":" + std::to_string(number) + ": " + reason};
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > maxScriptLineBytes) return failed("the line is longer than 64 KB");
        Words words;
        std::string error;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (tokenize(line, words, error) && !words.empty()) error = run(context, words);
        if (!error.empty()) return failed(error);
    }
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
    return low == high ? std::to_string(low) : prefs.getString(key, "");
}
} // namespace

PrefReader storedPrefs(const SqlitePrefs& store) {
    return [&store](const std::string& key, std::string& value, std::string& note) {
        const std::string inMemory = held(store, key);
        const std::string holds = "the game holds " + inMemory + " for this run only";
        PrefValue onDisk;
        std::string why;
        if (!store.readStored(key, onDisk, why)) {
            note = "the saved setting \"" + key + "\" is not stored: " + why;
            if (store.hasKey(key)) note += " (" + holds + ")";
            return false;
        }
        value = textOf(onDisk);
        if (store.hasKey(key) && inMemory != value) note = holds;
        return true;
    };
}

bool readScriptFile(const std::string& file, std::string& text, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "the script \"" + file + "\" " + why;
        return false;
    };
    // Not blocking, so a pipe with no writer is refused below instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat st {};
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
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) why = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > maxScriptBytes) why = "is larger than 4 MB";
    }
    ::close(fd);
    if (!why.empty()) {
        text.clear();
        return refuse(why);
    }
    return true;
}

} // namespace pp
