#pragma once
// Panel 3: the player against a rival; the draw itself is still being built.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildRival(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
