#pragma once
// The profile popup of the main menu: the main page (picture, flag, the typed name, the name box
// and OK), the picture page (12 pictures) and the flag page (18 flags), switched by ProfilePopup
// and filled by Profle. Closing it refreshes the plates that show the player.
#include "platform/ui_builder.h"
#include "shell/main_menu.h"
#include "shell/profile_popup.h"

#include <vector>

namespace pp::main_menu {

ProfilePopup* buildProfilePopup(Node canvas, std::vector<MainMenu*> plates);

} // namespace pp::main_menu
