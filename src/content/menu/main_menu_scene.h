#pragma once
#include "platform/scene.h"

namespace pp {

// The main menu: its six panels, the settings and first-run popups, the wallet and the notes.
void buildMainMenuScene(Scene& scene);

} // namespace pp
