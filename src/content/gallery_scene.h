#pragma once
#include "platform/scene.h"

namespace pp {

// A showcase of the engine's widgets and, as art arrives, of the game's look.
void buildGalleryScene(Scene& scene);

} // namespace pp
