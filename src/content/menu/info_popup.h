#pragma once
// The first-run note: what the parlor is about, shown at every visit until a profile is set up.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

namespace pp::main_menu {

Object* buildInfoPopup(Node canvas, MenuScenes* menu);

} // namespace pp::main_menu
