#pragma once
// A bench anyone can run beside another engine: N coins (the 64 px coin at 540 x 960) crossing the
// canvas at fixed speeds and bouncing off its edges, turning at fixed rates when asked.
//   pouch-parlor --scene Stress --sprites 2000 --turning --frame-stats
// The same run of frames gives the same picture: speeds and starts follow from each coin's number.
#include "platform/scene.h"

namespace pp {

struct StressSettings {
    int sprites = 500;
    bool turning = false;
};
// What the next Stress scene builds (the command line sets it).
StressSettings& stressSettings();

void buildStressScene(Scene& scene);

} // namespace pp
