#pragma once
// Panel 0 of the making line: the bowl on the upper shelf, the pot below it, the oven and the drop
// spot on the worktop, the heat bar, and the hints.
#include "platform/ui_builder.h"

namespace pp::making {

// surface: the scene's canvas, which the pot is dragged on.
Node buildMakingPanel(Node canvas, Canvas* surface);

} // namespace pp::making
