#pragma once
// The spot on the worktop where the hot pot is put down.
#include "platform/ui_builder.h"

namespace pp::making {

Node buildDropSpot(Node panel);

} // namespace pp::making
