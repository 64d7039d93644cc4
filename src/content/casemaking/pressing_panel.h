#pragma once
// Panel 1 of the making line: the pot of melt on the shelf, the compressor on the rug with its bar
// on the floor, the finished case, and the hints.
#include "platform/ui_builder.h"

namespace pp::making {

Node buildPressingPanel(Node canvas);

} // namespace pp::making
