#pragma once
// The daily gift of the main menu: the calendar popup "DailyGift" with its seven tiles, status
// line and claim button; the badge and the "Reward ready!" bubble on the home panel's gift
// button; and DailyReward itself on the menu's root, which stays active while panels change.
#include "platform/ui_builder.h"

#include <vector>

namespace pp::main_menu {

// giftButton is the home panel's gift button; the popup's coin counter joins counters.
Object* buildDailyGift(Node canvas, Node giftButton, std::vector<Object*>& counters);

} // namespace pp::main_menu
