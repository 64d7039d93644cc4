#pragma once
// The player pictures and flags by index: the one list of each that every screen showing a player
// draws from (the menu's plate, the rival panel, the profile; later the shop and the contest).
#include "platform/image.h"

#include <vector>

namespace pp {

std::vector<Sprite> playerPictures(); // avatar_0 .. avatar_11
std::vector<Sprite> playerFlags();    // flag_0 .. flag_17

} // namespace pp
