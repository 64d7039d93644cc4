#pragma once
// Small builders the shop's two screens share: speech boxes and their lines, the voice on a box,
// a pulse on what the player should press next, and a till coin.
#include "platform/ui_builder.h"

#include <string>

namespace pp::shop {

// A speech box picture (620 x 300) at scale s, centred on at, hidden.
Node speechBox(Node parent, const char* name, const char* picture, float s, Vec2 at);
// One line of a speech box, hidden: body text in the box's word area.
Object* speechLine(Node box, const char* name, const char* text);
// The box speaks when shown: the player's voice (user) or the customer's.
void voice(Node box, bool user);
// A gentle looping swell of the object's scale.
void pulse(Node n, float s);

} // namespace pp::shop
