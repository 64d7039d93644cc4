/*
 * Takes the fabric picture from its drag to the finished cut. Touching the outline stops the drag
 * and hides the picture, and bringCutter then shows the cutter. The cutter's blade, CutFabric,
 * calls CloseCutFabric at the end, which passes on to Fabrics.
 */
#include "workshop/drag_fabric.h"

#include "casemaking/drag.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "workshop/fabrics.h"

namespace pp {

void DragFabric::awake() {
    setInstance(Instance, this);
}

Object* DragFabric::cutter() const {
    Object* parent = object().parent();
    // Child 1 needs at least two children; otherwise the result is null and the callers leave the
    // cutter out.
    return parent && parent->children().size() > 1 ? parent->children()[1] : nullptr;
}

void DragFabric::start() {
    if (Object* c = cutter()) c->setShown(false);
}

void DragFabric::onTriggerEnter(const Contact& c) {
    Object* outline = c.other.get();
    if (!outline || outline->name != "CutFabric") return;
    if (auto* img = outline->get<Image>()) img->color = Color::white();
    if (auto* img = get<Image>()) img->setEnabled(false);
    if (auto* drag = get<Drag>()) drag->setEnabled(false);
    if (auto* box = get<BoxCollider>()) box->setEnabled(false);
    // Only x and y go to the parent's origin; z is kept, so the picture's depth does not change.
    object().setLocalPosition({0, 0, object().localPosition().z});
    startRoutine(bringCutter());
}

Routine DragFabric::bringCutter() {
    co_await wait(1.0);
    if (Object* c = cutter()) {
        c->setShown(true);
        restartClip(c, "Open");
    }
}

void DragFabric::CloseCutFabric() {
    if (auto* img = get<Image>()) img->setEnabled(true);
    restartClip(&object(), "Close");
    if (Fabrics::Instance) Fabrics::Instance->ChangePouchFabric();
}

} // namespace pp
