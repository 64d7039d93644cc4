/*
 * Turns pointer input into object movement, relative in moveStep and absolute in snapStep.
 */
#include "casemaking/drag_steps.h"

#include "platform/canvas.h"
#include "platform/object.h"

namespace pp {

Canvas* dragCanvas(Canvas* configured, const Object& object) {
    if (configured) return configured;
    return object.getInParent<Canvas>();
}

void moveStep(Object& rt, const Canvas& canvas, Vec2 screenDelta) {
    float s = canvas.scaleFactor();
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(s > 0)) return;
    // At scale 2, a movement of 10 pixels shifts the object by 5 units.
    rt.setAnchoredPosition(rt.anchoredPosition() + screenDelta / s);
}

void snapStep(Object& object, const Canvas& canvas, Vec2 screenPoint) {
    Vec2 local = canvas.screenToLocal(screenPoint);
    // Goes through world space, so the object's own parent does not matter.
    Vec2 world = canvas.object().transformPoint(local);
    object.setPosition({world.x, world.y, object.position().z});
}

} // namespace pp
