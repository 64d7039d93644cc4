#pragma once
// The pot below the bowl: dragged about, it catches the pieces, goes into the oven and comes out
// with the melt.
#include "casemaking/pot_trigger.h"
#include "platform/ui_builder.h"

namespace pp::making {

struct PotParts {
    Node pot;
    Object* material = nullptr; // where the counted pieces go
    Image* melt = nullptr;      // the melt, shown once heated; its children make the bubbles
    PotTrigger* counter = nullptr;
};

// surface: the canvas the pot is dragged on.
PotParts buildPot(Node panel, Canvas* surface);

} // namespace pp::making
