#pragma once
// Random play at full speed, for faults no script thought of: taps on shown buttons and on random
// points, drags between shown objects and random points, holds, waits from one frame to 3 s, the
// Escape key and window resizes, on whatever scene the game reaches. A full-screen ad is closed
// as a player would close it, once its close control shows.
//
//   Monkey monkey(harness, seed);          // the harness runs its first scene already
//   MonkeyReport r = monkey.play(20000);
//   if (!r.failure.empty()) ...            // stuck, or a frame over the CPU limit
//
// The same seed on the same build plays the same events, so a seed and a count reproduce a fault.
// A crash or a sanitizer report ends the process itself.
#include "platform/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

class Harness;

struct MonkeyReport {
    long events = 0;                   // sent, counting the one that failed
    long adsClosed = 0;                // full-screen ads closed by their close control
    std::vector<std::string> scenes;   // every scene reached, in the order first reached
    std::vector<std::string> warnings; // the log lines at warning or above, each once
    std::string failure;               // empty: a clean run
};

class Monkey {
public:
    Monkey(Harness& harness, std::uint64_t seed);

    // A frame over this many seconds of CPU is a fault.
    double frameCpuLimit = 1.0;
    // This much game time in one scene with no press reaching a handler is a fault (stuck).
    double stuckAfter = 60;

    // Plays n events, stopping early at a fault.
    MonkeyReport play(long n);

private:
    std::uint64_t next();
    int below(int n); // 0 to n-1
    float unit();     // [0, 1)
    Vec2 randomPoint();
    bool shownObjectPoint(Vec2& at); // the centre of a shown picture of the scene
    bool buttonPoint(Vec2& at);      // the centre of a shown, interactable button
    Vec2 somewhere();                // a button, a shown object or a random point
    void event();
    void frames(int n);
    bool closeAd();
    void resize();

    Harness& h_;
    std::uint64_t state_;
    MonkeyReport* report_ = nullptr;
    // Since when the game has not answered: the presses accepted then, in which scene.
    std::uint64_t acceptedAt_ = 0;
    std::string stateScene_;
    long quietFrames_ = 0;
};

} // namespace pp
