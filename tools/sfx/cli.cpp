#include "sfx/cli.h"

#include "sfx/recipe_parser.h"
#include "sfx/renderer.h"
#include "sfx/wav.h"

#include <cmath>
#include <iomanip>
#include <stdexcept>

namespace pp::sfx {

namespace {

constexpr const char* kUsage =
    "usage: pp-sfx [--verbose] RECIPE.sfx OUT.wav\n"
    "Synthesises the sound described by RECIPE.sfx into a 16-bit 44100 Hz WAV file.\n"
    "  --verbose   print the duration and peak of the result\n";

double dbfs(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool verbose = false;
    std::vector<std::string> paths;
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--verbose" || arg == "-v")
            verbose = true;
        else if (!arg.empty() && arg[0] == '-') {
            err << "pp-sfx: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        } else
            paths.push_back(arg);
    }
    if (paths.size() != 2) {
        err << kUsage;
        return 2;
    }
    const std::string& recipePath = paths[0];
    const std::string& outPath = paths[1];
    Audio audio;
    try {
        audio = Renderer::render(RecipeParser::parseFile(recipePath));
    } catch (const RecipeError& error) {
        err << error.what() << '\n';
        return 1;
    }
    if (audio.clipped > 0) {
        err << recipePath << ": the sound clips (" << audio.clipped
            << " samples beyond full scale): lower its gain or set 'peak'\n";
        return 1;
    }
    try {
        writeWavFile(outPath, audio);
    } catch (const std::exception& error) {
        err << "pp-sfx: " << error.what() << '\n';
        return 3;
    }
    if (verbose)
        out << outPath << ": " << std::fixed << std::setprecision(3) << audio.seconds() << " s, "
            << audio.channels << (audio.channels == 1 ? " channel" : " channels") << ", peak "
            << std::setprecision(1) << dbfs(audio.peak()) << " dBFS\n";
    return 0;
}

} // namespace pp::sfx
