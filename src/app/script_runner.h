#pragma once
// Scripted play for QA: one command a line, run on a harness.
//   wait SECONDS | tap PATH [at DX,DY] | hold PATH SECONDS | drag PATH PATH
//   press PATH | move PATH [DX,DY] [STEPS] | release       (a held finger; offsets in reference px)
//   type PATH "TEXT"     (focus the input field, replace its text, end the edit as Enter would)
//   clock advance SECONDS (the standing clock moves on)
//   set pref KEY VALUE   (a whole number as an integer; "quoted" or a fraction as text)
//   expect scene NAME | expect shown PATH true|false | expect text PATH "TEXT"
//   expect pref KEY VALUE|missing | expect enabled PATH true|false | expect playing PATH true|false
//   expect absent PATH | expect present PATH | expect fill PATH MIN MAX | expect sprite PATH NAME
//   expect position PATH X Y TOL   (the centre on the canvas, reference px from the bottom left)
//   expect sound NAME playing|stopped | expect muted NAME true|false   (the mixer's voices of that
//                        clip; a muted one plays at gain 0)
//   expect log "TEXT"    (a line logged since the start or the last `expect log` holds TEXT)
//   expect album N [MODE] (the album keeps N pouches, or N made for MODE: shop, contest)
//   scene NAME | set pref KEY VALUE | delete pref KEY   (opening the script: before the first
//                        frame; a later scene loads that scene)
//   ads fill|nofill|fail (how ad loads end) | ads close | ads reward (watch a rewarded ad through)
//   ads cap SECONDS      (the least time from one interstitial to the next; 60 unless set, 0: none;
//                        like ads fill|nofill|fail it may open the script)
//   timescale X | screenshot FILE | dump [PATH]   (prints the tree, or the subtree at PATH: names,
//                        shown or hidden, a Button's enabled or disabled, texts)
//   together ... end     (the taps between, a line each, land in one frame)
//   restart              (the game closes as a player closing it would and starts again on the
//                        same store, in the first scene)
//   # comment
// Quoted texts may hold \", \\ and \n.
// A tap, hold, drag or press whose touch would land on anything but the object or its children
// fails, naming what it reached. The first failure stops the run with "FILE:LINE: reason"; so does a script
// that ends with the finger down, and a line longer than maxScriptLineBytes.
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <utility>

namespace pp {

class Harness;
class SqlitePrefs;

// Reads a saved setting as text for `expect pref`; returns false when the key is not stored (or
// there is no store), with why in note. A note given with a value is added to a mismatch's message.
using PrefReader = std::function<bool(const std::string& key, std::string& value, std::string& note)>;

// The program's reader: what the store's file on disk holds, so a store whose writes fail does not
// pass for one that saves; where the game holds another value for the run, the note says so.
PrefReader storedPrefs(const SqlitePrefs& store);

struct ScriptResult {
    bool ok = true;
    int line = 0;
    std::string message; // "FILE:LINE: reason" on failure
};

// What the program lends a script beyond the harness.
struct ScriptHooks {
    ScriptHooks(PrefReader reader = {}) : prefs(std::move(reader)) {} // NOLINT: a reader alone will do
    PrefReader prefs;
    // The scene a script starts in unless it opens with `scene NAME`; empty: the harness already
    // has one running.
    std::string firstScene;
    // Writes the frame shown now to a picture file; returns why it failed, or nothing.
    std::function<std::string(const std::string& file)> screenshot;
    // True once the run must end (the window it plays in was closed): the script stops after
    // the line it is on.
    std::function<bool()> stopped;
    // Closes the game and opens it again on the same store (the harness restarted and its new
    // engine set up as at launch); `restart` then starts firstScene. Empty: the run cannot.
    std::function<void()> restart;
};

ScriptResult runScript(Harness& harness, std::istream& in, const std::string& fileName,
                       const ScriptHooks& hooks);

// A script is a regular file of at most 4 MB, with lines of at most 64 KB: a folder, a device or
// an endless file is refused before anything runs.
inline constexpr std::size_t maxScriptBytes = std::size_t{4} << 20;
inline constexpr std::size_t maxScriptLineBytes = std::size_t{64} << 10;

// Reads a script file whole; false, with why in error (naming the file), when it is no regular
// file, is larger than maxScriptBytes or cannot be read.
bool readScriptFile(const std::string& file, std::string& text, std::string& error);

} // namespace pp
