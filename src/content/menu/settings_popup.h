#pragma once
// The settings popup: a shade over the menu and a card with the two switches.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

namespace pp::main_menu {

Object* buildSettingPopup(Node canvas, MenuScenes* menu);

} // namespace pp::main_menu
