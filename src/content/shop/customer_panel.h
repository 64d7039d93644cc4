#pragma once
// Main-menu panel 4: the shop, where customers walk in and order.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::shop {

Node buildCustomerPanel(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::shop
