#pragma once
// Panel 2: one button per case shape; a tap picks it and goes on to the making line.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildCaseChoice(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
