#pragma once
// The steps both drag handlers (MyDragScript, Drag) are made of.
#include "platform/math.h"

namespace pp {

class Canvas;
class Object;

// lo below lo, else hi above hi, else v (a box given the wrong way round still gives one bound).
inline float clampTo(float v, float lo, float hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// The canvas a handler converts with: the configured one, else the one the object lies on.
Canvas* dragCanvas(Canvas* configured, const Object& object);

// Moves rt's anchored position by a pointer movement in screen pixels, in units of the canvas.
void moveStep(Object& rt, const Canvas& canvas, Vec2 screenDelta);

// Puts the object's world position under a screen point, keeping its world depth.
void snapStep(Object& object, const Canvas& canvas, Vec2 screenPoint);

} // namespace pp
