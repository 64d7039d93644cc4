#pragma once
#include "platform/scene.h"

namespace pp {

// A scene whose play is still being built: its name and the way back to the main menu.
SceneManager::Builder unfinishedScene(const char* name, const char* title);

} // namespace pp
