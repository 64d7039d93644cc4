#pragma once
// The contest's hand-in ("HandIn", bound to Done) and the card it shows for a pouch handed in
// ("Result": contests are on their way, and "Main menu").
#include "competition/hand_in_stand_in.h"
#include "platform/ui_builder.h"

namespace pp::workshop {

// The hand-in on `parent`'s child "HandIn", its card on the overlay.
HandInStandIn* buildHandIn(Node parent, Node overlay);

} // namespace pp::workshop
