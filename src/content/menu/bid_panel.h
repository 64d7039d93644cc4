#pragma once
// Panel 5: the stake of a contest (BidsItem): the bid on its chip, arrows either side, Play.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildBid(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
