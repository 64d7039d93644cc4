#pragma once
#include "platform/scene.h"

namespace pp {

// The first scene: the logo and a filling bar, then the main menu.
void buildSplashScene(Scene& scene);

} // namespace pp
