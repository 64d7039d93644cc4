#pragma once
// The command line of pouch-parlor.
#include <optional>
#include <string>
#include <vector>

namespace pp {

struct Options {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string script;
    std::string screenshot;
    std::string scene;
    std::string assets; // the assets folder; empty for the default
    int windowWidth = 0, windowHeight = 0;
};

// Parses argv; on a bad argument returns nullopt and sets error to a message naming it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const usageText;

} // namespace pp
