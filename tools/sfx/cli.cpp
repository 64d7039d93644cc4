/*
 * Turns the arguments into either one WAV file or a loudness table for several recipes. Both paths
 * parse a recipe, render it and take the same reading, but only the single-file path refuses a
 * sound for clipping or for missing its tier. There each check returns early with its own exit
 * status, and the WAV is written once they have passed. The caller supplies both output streams.
 */
#include "sfx/cli.h"

#include "sfx/loudness.h"
#include "sfx/recipe_parser.h"
#include "sfx/renderer.h"
#include "sfx/wav.h"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <stdexcept>

namespace pp::sfx {

namespace {

constexpr const char* kUsage =
    "usage: pp-sfx [--verbose] RECIPE.sfx OUT.wav\n"
    "       pp-sfx --measure RECIPE.sfx...\n"
    "Synthesises the sound described by RECIPE.sfx into a 16-bit 44100 Hz WAV file. A recipe with\n"
    "a tier is refused when its loudness misses the tier's target by more than 1.5 dB.\n"
    "  --verbose   print the duration, peak and loudness of the result\n"
    "  --measure   print each recipe's tier, loudness and loss through a phone's speaker\n";

// Level is a linear amplitude with 1.0 at full scale, so 0.5 gives about -6.0. Silence has no
// logarithm and gets -200, the value loudness readings start from too.
double dbfs(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

// Integrated and loudest-block loudness, and how much of the judged one a phone speaker takes off.
struct Measured {
    LoudnessReading reading;
    double judged = 0.0;
    double phoneDrop = 0.0;
};

Measured measure(const Recipe& recipe, const Audio& audio) {
    // A recipe without a tier still needs a rule for which reading counts: a loop is judged by its
    // gated mean, anything else by its loudest block.
    const Tier tier = recipe.tier.value_or(recipe.loop ? Tier::Loop : Tier::Action);
    Measured m;
    m.reading = Loudness::measure(audio);
    m.judged = Loudness::judged(tier, m.reading);
    m.phoneDrop = Loudness::phoneLoss(tier, audio);
    return m;
}

int measureAll(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
    out << std::left << std::setw(26) << "clip" << std::setw(8) << "tier" << std::right << std::setw(8)
        << "target" << std::setw(8) << "LUFS" << std::setw(8) << "400ms" << std::setw(10) << "hp350 dB"
        << "\n";
    // A recipe that raises RecipeError sets the status to 1, but the rest are still measured. A
    // missed target does not change the status here.
    int status = 0;
    for (const auto& path : paths) {
        try {
            const Recipe recipe = RecipeParser::parseFile(path);
            const Audio audio = Renderer::render(recipe);
            const Measured m = measure(recipe, audio);
            std::string clip = std::filesystem::path(path).stem().string();
            // The trailing setw(8) pads whatever comes next, the target or the dash, since a width
            // lasts for one output only; fixed and the precision stay set for the numbers that
            // follow.
            out << std::left << std::setw(26) << clip << std::setw(8)
                << (recipe.tier ? Loudness::name(*recipe.tier) : "-") << std::right << std::fixed
                << std::setprecision(1) << std::setw(8);
            if (recipe.tier)
                out << Loudness::target(*recipe.tier);
            else
                out << "-";
            // phoneDrop counts a loss as positive, so the sign is flipped to show a change in
            // level.
            out << std::setw(8) << m.reading.integrated << std::setw(8) << m.reading.loudest << std::setw(10)
                << -m.phoneDrop << "\n";
        } catch (const RecipeError& error) {
            err << error.what() << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool verbose = false;
    bool measuring = false;
    std::vector<std::string> paths;
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--verbose" || arg == "-v")
            verbose = true;
        else if (arg == "--measure")
            measuring = true;
        else if (!arg.empty() && arg[0] == '-') {
            err << "pp-sfx: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        } else
            paths.push_back(arg);
    }
    if (measuring && !paths.empty()) return measureAll(paths, out, err);
    if (measuring || paths.size() != 2) {
        err << kUsage;
        return 2;
    }
    const std::string& recipePath = paths[0];
    const std::string& outPath = paths[1];
    Recipe recipe;
    Audio audio;
    try {
        recipe = RecipeParser::parseFile(recipePath);
        audio = Renderer::render(recipe);
    } catch (const RecipeError& error) {
        err << error.what() << '\n';
        return 1;
    }
    if (audio.clipped > 0) {
        err << recipePath << ": the sound clips (" << audio.clipped
            << " samples beyond full scale): lower its gain or set 'peak'\n";
        return 1;
    }
    const Measured m = measure(recipe, audio);
    if (recipe.tier) {
        const double target = Loudness::target(*recipe.tier);
        // An action sound judged at -21.0 misses -19.0 by 2.0, more than 1.5, and is told to move
        // by 2.0 dB; one at -20.0 passes. The advice is target minus reading, so a positive number
        // means louder.
        if (std::abs(m.judged - target) > Loudness::tolerance) {
            err << recipePath << ": the sound is " << std::fixed << std::setprecision(1) << m.judged
                << " LUFS, the " << Loudness::name(*recipe.tier) << " tier is " << target << " (within "
                << Loudness::tolerance << " dB): move its 'peak' by " << target - m.judged << " dB\n";
            return 1;
        }
    }
    // Every refusal has returned by now, so a rejected sound leaves an existing output file as it
    // was.
    try {
        writeWavFile(outPath, audio);
    } catch (const std::exception& error) {
        err << "pp-sfx: " << error.what() << '\n';
        return 3;
    }
    if (verbose)
        out << outPath << ": " << std::fixed << std::setprecision(3) << audio.seconds() << " s, "
            << audio.channels << (audio.channels == 1 ? " channel" : " channels") << ", peak "
            << std::setprecision(1) << dbfs(audio.peak()) << " dBFS, " << m.reading.integrated
            << " LUFS, loudest 400 ms " << m.reading.loudest << " LUFS\n";
    return 0;
}

} // namespace pp::sfx
