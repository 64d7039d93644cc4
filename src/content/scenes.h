#pragma once
// Every scene of the game, registered by name.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace pp {

// The scene the program opens first.
inline constexpr const char* firstScene = "Splash";

void registerScenes(SceneManager& scenes);
// The names registerScenes registers, in order.
std::vector<std::string> sceneNames();

} // namespace pp
