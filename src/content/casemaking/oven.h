#pragma once
// The oven on the worktop: its body (where the pot is dropped), the glow, the door, the lamp and
// the start button.
#include "casemaking/oven_button.h"
#include "platform/ui_builder.h"

namespace pp::making {

struct OvenParts {
    Node door;  // opens and closes on a tap
    Node start; // the start button; its OvenButton heats the pot
    OvenButton* heat = nullptr;
};

OvenParts buildOven(Node panel);

} // namespace pp::making
