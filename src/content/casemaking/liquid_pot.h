#pragma once
// The pot of melt on the shelf: tapped, it swings over the compressor's tray and pours.
#include "casemaking/liquid_pot.h"
#include "platform/ui_builder.h"

namespace pp::making {

// puddle: the melt on the tray, which the pour grows; pourSpot: the ring it hides as it pours.
LiquidPot* buildLiquidPot(Node panel, Node puddle, Object* pourSpot);

} // namespace pp::making
