/*
 * Counts the blade's contacts with dots in i and, when the count is full, runs finish. That
 * routine switches off the cutter's animation and dragging, closes it and then reports to
 * DragFabric, which puts the fabric on the pouch.
 */
#include "workshop/cut_fabric.h"

#include "casemaking/drag.h"
#include "platform/animator.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/preset_animation.h"
#include "workshop/drag_fabric.h"

namespace pp {

namespace {
// The component on the object or its nearest ancestor that has one.
template <class T> T* upwards(Object* o) {
    // The search starts at the object itself, so its own component wins over one higher up.
    for (; o; o = o->parent())
        if (T* t = o->get<T>()) return t;
    return nullptr;
}
} // namespace

void CutFabric::start() {
    if (auto* outline = get<PolygonCollider>()) outline->setEnabled(false);
}

void CutFabric::onTriggerEnter(const Contact& c) {
    Object* dot = c.other.get();
    // At i = 98 one more contact makes 99 and starts finish; after that this test drops every
    // contact, so finish starts once.
    if (!dot || dot->name != "Dot" || i >= contactsToCut) return;
    dot->setLocalScale({1, 1.9f, 1});
    if (auto* img = dot->get<Image>()) img->color = Collor;
    if (++i == contactsToCut) startRoutine(finish());
}

Routine CutFabric::finish() {
    co_await wait(1.0);
    if (auto* anim = upwards<Animator>(&object())) anim->setEnabled(false);
    if (auto* close = upwards<PresetAnimation>(&object())) restartClip(&close->object(), "Close");
    if (auto* group = upwards<CanvasGroup>(&object())) group->blocksRaycasts = true;
    if (auto* drag = upwards<Drag>(&object())) drag->setEnabled(false);
    co_await wait(2.0);
    if (DragFabric::Instance) DragFabric::Instance->CloseCutFabric();
}

} // namespace pp
