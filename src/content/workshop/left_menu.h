#pragma once
// The workshop's left menu: its panel with the row of the three cleaning stages at the top (hidden
// once the case is clean), the eight station buttons in a grid of two by four under it and the
// Done button at its foot. Button i is the i-th child named "Button" and calls
// ButtonClick(i); the menu slides out to the left ("Close") and back ("Open").
#include "platform/ui_builder.h"
#include "workshop/left_menu_level2.h"

namespace pp::workshop {

// The menu with its Buttons, Border and DoneButton (dimmed and locked) wired; the scene wires the
// rest. Done is bound by the scene.
LeftMenuLevel2* buildLeftMenu(Node parent);

} // namespace pp::workshop
