#pragma once
// The making line: panel 0 (bowl, pot, oven, drop spot) and panel 1 (liquid pot, compressor,
// made case), the pause popup and the fade.
#include "platform/scene.h"

namespace pp {

void buildCaseMakingScene(Scene& scene);

} // namespace pp
