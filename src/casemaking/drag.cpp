/*
 * Applies each pointer movement to the object in canvas units, then pulls its world position back
 * inside the bounds. Raycast blocking is off from the drag's begin to its end, so that a target
 * under the object can be reached.
 */
#include "casemaking/drag.h"

#include "casemaking/drag_steps.h"
#include "workshop/instantiate_object.h"

namespace pp {

void Drag::awake() {
    // A decoration converts with the canvas of the station that makes it.
    if (object().tag == "IntanceObject" && InstantiateObject::Instance)
        canvas = InstantiateObject::Instance->canvas;
    RT = &object();
    canvasgroup = get<CanvasGroup>();
}

void Drag::onPointerDown(PointerEvent& e) {
    // Other objects keep their distance from the finger, as onDrag adds movements only.
    if (object().tag != "Brush") return;
    if (Canvas* c = dragCanvas(canvas, object())) snapStep(object(), *c, e.position);
}

void Drag::onBeginDrag(PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = false;
}

void Drag::onDrag(PointerEvent& e) {
    Canvas* c = dragCanvas(canvas, object());
    if (!c || !RT) return;
    moveStep(*RT, *c, e.delta);
    // Movement past a bound is lost: from x = 2.9, a move of +0.5 ends at 3, and the same move
    // back ends at 2.5.
    clampStep();
}

void Drag::onEndDrag(PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void Drag::clampStep() {
    Object& o = object();
    float left = leftBound;
    // The name is tested before the tag, so a "GlueGun" tagged "Brush" is still held back.
    if (o.name == "GlueGun")
        left = glueGunLeftBound;
    else if (o.tag == "Brush")
        return; // a brush goes wherever the finger goes
    Vec3 p = o.position();
    o.setPosition({clampTo(p.x, left, rightBound), p.y < bottomBound ? bottomBound : p.y, p.z});
}

} // namespace pp
