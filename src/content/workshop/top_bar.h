#pragma once
// The workshop's top row: the back control (it asks before leaving), the coin bar and the settings
// button. Each leaves upwards with "Back" when the work is handed in.
#include "platform/ui_builder.h"
#include "workshop/level2_load.h"

namespace pp::workshop {

struct TopBarParts {
    Object* back = nullptr;     // "Back": opens popup 1, the question before leaving
    Object* coinBar = nullptr;  // "CoinBar", holding the coin counter
    Object* counter = nullptr;  // the counter the wallet's coins fly to
    Object* settings = nullptr; // "Settings": opens popup 0
};

TopBarParts buildTopBar(Node parent, Level2Load* root);

} // namespace pp::workshop
