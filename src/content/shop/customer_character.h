#pragma once
// The four customers of the shop, drawn the same way in the main menu's shop and at the payment:
// legs, torso, head and face pictures on a 360 x 560 frame (feet at its bottom), with the happy
// and sad faces for ChangeAnimationState and the clips "Idle", "Idle2" and "Walk" on an Animator
// driven by the flags "Walk" and "Idle2".
#include "platform/ui_builder.h"

namespace pp::shop {

// Customer k (0, 1 ordinary; 2, 3 VIP) under parent, hidden, named "Customer<k>".
Node customerCharacter(Node parent, int k);

} // namespace pp::shop
