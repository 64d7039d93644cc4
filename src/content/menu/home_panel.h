#pragma once
// Panel 0: the shop's front with the way in, the settings and the player's plate.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildHome(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
