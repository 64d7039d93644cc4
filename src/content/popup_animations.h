#pragma once
// The preset animations every popup body shares: "Open" pops it in, "Close" and "Back" shrink and
// fade it out, then hide the popup.
#include "platform/ui_builder.h"

namespace pp {

// Adds the animations to body (which gets a CanvasGroup) and returns the popup's Open action.
void addPopupAnimations(Node body, Object* popup);

} // namespace pp
