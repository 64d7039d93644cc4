#pragma once
// Small operations on an object's components that game code does everywhere. Each accepts null
// (and an object without the component) and then does nothing, so a builder that left a field
// unset costs a missing effect, not a crash.
#include "platform/object.h"

#include <string_view>

namespace pp {

// Restarts the clip with this id on every PresetAnimation of o that has one.
void restartClip(Object* o, std::string_view id);
// Sets whether the Button on o takes presses.
void setButtonInteractable(Object* o, bool on);
bool buttonInteractable(const Object* o);
// Switches whether the graphic on o is found by touches.
void setHitTest(Object* o, bool on);

} // namespace pp
