#pragma once
// Panel 3: the player against a rival drawn at random (Spin), the rival's picture and flag on
// reels that spin in their windows.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildRival(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
