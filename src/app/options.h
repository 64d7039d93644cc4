#pragma once
// The command line of pouch-parlor.
#include "platform/clock.h"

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
    std::optional<Moment> now; // a standing clock at this moment instead of the system clock
    std::string dataDir;
    std::string script;
    std::optional<long> monkey; // random events to play (headless)
    std::string screenshot;
    std::string exportAlbum; // a folder to copy the album into, then exit
    std::string scene;
    std::string assets; // the assets folder; empty for the default
    int windowWidth = 0, windowHeight = 0;
    // The Stress scene's coins, and whether they turn.
    int sprites = 500;
    bool turning = false;
    // Frames run uncapped and their figures are printed at the exit, with a line when each
    // scene's first frame is on screen.
    bool frameStats = false;
    enum class Renderer { Automatic, Software, Gpu } renderer = Renderer::Automatic;
    // MB of decoded pictures the window keeps (the least recently drawn are released above it).
    int textureBudgetMb = 48;
};

// Parses argv; on a bad argument returns nullopt and sets error to a message naming it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const usageText;

} // namespace pp
