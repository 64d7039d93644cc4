#pragma once
// Panel 5: the stake of a contest; bidding is still being built.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildBid(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
