#pragma once
#include "platform/scene.h"

namespace pp {

// Between two scenes asked for by name: a bar fills, then the named scene opens.
void buildLoadingScene(Scene& scene);

} // namespace pp
