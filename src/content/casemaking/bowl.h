#pragma once
// The bowl on the upper shelf with the pieces in it: tapped, it tips about its pouring lip and
// pours them into the pot.
#include "platform/ui_builder.h"

namespace pp::making {

Node buildBowl(Node panel);

} // namespace pp::making
