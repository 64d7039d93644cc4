#pragma once
// Every scene of the game, registered by name.
#include "platform/scene.h"

namespace pp {

// The scene the program opens first.
inline constexpr const char* firstScene = "Gallery";

void registerScenes(SceneManager& scenes);

} // namespace pp
