#pragma once
// The workshop's popups and notes, on its overlay: popup 0 the settings (the two switches, "Go on"
// and "Home"), popup 1 the question before leaving, and the "Not quite!" note.
#include "platform/ui_builder.h"
#include "workshop/level2_load.h"

namespace pp::workshop {

Object* buildSettingsPopup(Node overlay, Level2Load* root);
Object* buildLeavePopup(Node overlay, Level2Load* root);
// The note "levelFailed", hidden; its "Show" pops it in and hides it a moment later.
Object* buildFailedNote(Node overlay);

} // namespace pp::workshop
