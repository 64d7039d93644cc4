#pragma once
// The look of the workshop's buttons (the left menu's and a station's item buttons): a frame
// picture on the button object, and as its child 0 an icon picture with its own looping animation.
// Dimmed is the frame and the icon tinted white at opacity 0.5, full at opacity 1; the Button's own
// disabled tint is white, so these tints are the only dimming.
#include "platform/draw_list.h"

namespace pp {

class Object;

// Tints the frame and the icon white at this opacity.
void setItemOpacity(Object* button, float opacity);
// Runs (restarts) or stops the icon's animation; a stopped icon can also be put back to scale 1.
void setIconAnimation(Object* button, bool running, bool resetScale = false);
// The frame's picture.
void setItemFrame(Object* button, const Sprite& frame);
// The button's icon (child 0), or null.
Object* itemIcon(Object* button);

} // namespace pp
