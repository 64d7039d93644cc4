#pragma once
// Small steps the stations of the making line share: buttons switched on and off, preset
// animations restarted by id, and the sound player's effects and tool-sound channel.
#include <string_view>

#include "platform/object.h"

namespace pp {

// Sets whether the Button on o takes presses; an object without one (or none) is skipped.
void setButton(Object* o, bool on);
bool buttonOn(const Object* o);
// Restarts the clip with this id on every PresetAnimation of o that has one.
void restartClip(Object* o, std::string_view id);
// Switches the touch hit-testing of the picture on o.
void setHitTest(Object* o, bool on);

// Sound effect i through the sound player, when there is one.
void lineSound(int i);
// Tool clip i once over whatever the tool-sound channel plays.
void toolOnce(int i);
// Tool clip i looping on the channel, replacing what it played.
void toolLoop(int i);
void toolStop();

} // namespace pp
