#pragma once
// Panel 6, "My pouches": the album's pictures in a scrolling grid, newest first; a tap opens one
// large (content/menu/album_browser.h), an empty album invites the player to make the first.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <vector>

namespace pp::main_menu {

Node buildAlbum(Node canvas, MenuScenes* menu, std::vector<Object*>& counters);

} // namespace pp::main_menu
