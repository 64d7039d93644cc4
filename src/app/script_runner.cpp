#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/text.h"

namespace pp {

namespace {
// Splits a line into words; "quoted words" may hold spaces and \" or \\.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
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
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

bool seconds(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

std::string textOf(Object& o) {
    if (auto* t = o.get<Text>()) return t->text;
    if (auto* t = o.getInChildren<Text>(true)) return t->text;
    return {};
}

// Runs one command; returns an empty string or the reason it failed.
std::string run(Harness& h, const std::vector<std::string>& w, const PrefReader& prefs) {
    auto need = [&](size_t n, const char* usage) -> std::string {
        return w.size() == n ? std::string() : std::string("usage: ") + usage;
    };
    const std::string& cmd = w[0];
    std::string bad;
    if (cmd == "wait") {
        if (!(bad = need(2, "wait SECONDS")).empty()) return bad;
        double s;
        if (!seconds(w[1], s)) return "wait needs a number of seconds, not \"" + w[1] + "\"";
        h.seconds(s);
        return {};
    }
    if (cmd == "tap") {
        if (!(bad = need(2, "tap PATH")).empty()) return bad;
        return h.tap(w[1]) ? std::string() : h.lastError();
    }
    if (cmd == "hold") {
        if (!(bad = need(3, "hold PATH SECONDS")).empty()) return bad;
        double s;
        if (!seconds(w[2], s)) return "hold needs a number of seconds, not \"" + w[2] + "\"";
        return h.hold(w[1], s) ? std::string() : h.lastError();
    }
    if (cmd == "drag") {
        if (!(bad = need(3, "drag PATH PATH")).empty()) return bad;
        return h.drag(w[1], w[2]) ? std::string() : h.lastError();
    }
    if (cmd == "expect") {
        if (w.size() < 2) return "usage: expect scene|shown|text|pref ...";
        const std::string& what = w[1];
        if (what == "scene") {
            if (!(bad = need(3, "expect scene NAME")).empty()) return bad;
            const std::string& now = h.scenes().activeName();
            return now == w[2] ? std::string() : "expected scene \"" + w[2] + "\", but it is \"" + now + "\"";
        }
        if (what == "shown") {
            if (!(bad = need(4, "expect shown PATH true|false")).empty()) return bad;
            if (w[3] != "true" && w[3] != "false") return "expect shown needs true or false, not \"" + w[3] + "\"";
            Object* o = h.find(w[2]);
            if (!o) return h.lastError();
            bool want = w[3] == "true";
            if (o->shownInHierarchy() == want) return {};
            return "expected " + w[2] + (want ? " to be shown, but it is hidden" : " to be hidden, but it is shown");
        }
        if (what == "text") {
            if (!(bad = need(4, "expect text PATH \"TEXT\"")).empty()) return bad;
            Object* o = h.find(w[2]);
            if (!o) return h.lastError();
            std::string t = textOf(*o);
            return t == w[3] ? std::string() : "expected text \"" + w[3] + "\" at " + w[2] + ", but it is \"" + t + "\"";
        }
        if (what == "pref") {
            if (!(bad = need(4, "expect pref KEY VALUE")).empty()) return bad;
            std::string value, reason;
            if (!prefs || !prefs(w[2], value, reason))
                return reason.empty() ? "no saved-settings store exists" : reason;
            return value == w[3] ? std::string()
                                 : "expected pref \"" + w[2] + "\" to be " + w[3] + ", but it is " + value;
        }
        return "unknown expectation \"" + what + "\" (scene, shown, text or pref)";
    }
    return "unknown command \"" + cmd + "\"";
}
} // namespace

ScriptResult runScript(Harness& h, std::istream& in, const std::string& fileName, const PrefReader& prefs) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::string error;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (tokenize(line, words, error) && !words.empty()) error = run(h, words, prefs);
        if (!error.empty()) return {false, number, fileName + ":" + std::to_string(number) + ": " + error};
    }
    return {};
}

} // namespace pp
