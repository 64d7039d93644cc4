#include "app/app.h"

#include <cstdio>
#include <fstream>

#include "app/options.h"
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/log.h"

namespace pp {

namespace {
int runHeadless(const Options& o) {
    Harness h(registerScenes);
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
        ScriptResult r = runScript(h, in, o.script, {});
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            return 1;
        }
    }
    if (o.frames) h.frames(static_cast<int>(*o.frames));
    if (o.seconds) h.seconds(*o.seconds);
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
