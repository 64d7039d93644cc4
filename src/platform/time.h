#pragma once
// Frame time as the game reads it. Set by the engine at the start of every frame.
#include <cstdint>

namespace pp {

struct Time {
    static constexpr double maxFrame = 1.0 / 3.0; // a longer frame (a stall) counts as this long

    double deltaTime = 0;         // last frame's duration in game time (scaled)
    double unscaledDeltaTime = 0; // last frame's duration in real time
    double time = 0;              // game time since start (scaled)
    double realtimeSinceStartup = 0;
    double timeScale = 1;
    uint64_t frameCount = 0;

    float dt() const { return static_cast<float>(deltaTime); }
};

} // namespace pp
