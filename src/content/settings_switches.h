#pragma once
// The sound-effects and music switches of a settings popup: a row each (icon, label, switch), and
// the Settings component on the popup that drives them.
#include "platform/ui_builder.h"
#include "shell/settings.h"

namespace pp {

// The two rows on the popup's body, the first centred at y = top and the second `gap` below it.
Settings* addSettingsSwitches(Node popup, Node body, float top, float gap);

} // namespace pp
