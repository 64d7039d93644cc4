#pragma once
// The workshop, the same in both play scenes: "SimpleMode" (the shop: Done hands the pouch over to
// the customer's screen) and "MultiMode" (the contest: Done hands it in).
#include "platform/scene.h"

namespace pp {

void buildWorkshopScene(Scene& scene, bool contest);
inline void buildSimpleModeScene(Scene& scene) {
    buildWorkshopScene(scene, false);
}
inline void buildMultiModeScene(Scene& scene) {
    buildWorkshopScene(scene, true);
}

} // namespace pp
