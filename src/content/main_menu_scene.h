#pragma once
#include "platform/scene.h"

namespace pp {

// The main menu: its frame, the home panel and the settings popup.
void buildMainMenuScene(Scene& scene);

} // namespace pp
