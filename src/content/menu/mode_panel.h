#pragma once
// Panel 1: the two ways to play (ModeSelection): the shop, and contests behind a video lock.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildModes(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
