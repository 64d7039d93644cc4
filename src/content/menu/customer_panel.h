#pragma once
// Panel 4: the shop counter where customers will order.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildCustomer(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
