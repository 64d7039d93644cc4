#pragma once
// Scripted play for QA: one command a line, run on a harness.
//   wait SECONDS | tap PATH | hold PATH SECONDS | drag PATH PATH
//   press PATH | move PATH [DX,DY] [STEPS] | release       (a held finger; offsets in reference px)
//   type PATH "TEXT"     (focus the input field, replace its text, end the edit as Enter would)
//   clock advance SECONDS (the standing clock moves on)
//   set pref KEY VALUE   (a whole number as an integer; "quoted" or a fraction as text)
//   expect scene NAME | expect shown PATH true|false | expect text PATH "TEXT"
//   expect pref KEY VALUE | expect enabled PATH true|false | expect playing PATH true|false
//   # comment
// The first failure stops the run with "FILE:LINE: reason"; so does a script that ends with the
// finger down.
#include <functional>
#include <istream>
#include <string>

namespace pp {

class Harness;

// Reads a saved setting as text for `expect pref`; returns false when the key is not stored (or
// there is no store), with why in reason.
using PrefReader = std::function<bool(const std::string& key, std::string& value, std::string& reason)>;

struct ScriptResult {
    bool ok = true;
    int line = 0;
    std::string message; // "FILE:LINE: reason" on failure
};

ScriptResult runScript(Harness& harness, std::istream& in, const std::string& fileName,
                       const PrefReader& prefs);

} // namespace pp
