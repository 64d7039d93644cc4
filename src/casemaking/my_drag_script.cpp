/*
 * Moves an object by the finger's deltas between press and release, with the press lifting it and
 * the release lowering it again. The positions taken in awake are the targets of returnStep, and
 * the running return tween is kept so that a new press can stop it.
 */
#include "casemaking/my_drag_script.h"

#include "casemaking/drag_steps.h"

namespace pp {

void MyDragScript::awake() {
    // Both spaces are recorded because Type decides only on release which one is used.
    StartPosition = object().position();
    LocalPosition = object().localPosition();
    RT = &object();
    canvasgroup = get<CanvasGroup>();
}

void MyDragScript::onPointerDown(PointerEvent& e) {
    // A finger that takes the object on its way back holds it there.
    returning_.cancel();
    if (HeldSortOrder > 0) {
        // The canvas it moves on is the one it lies on, not its own lifted layer.
        if (!canvas) canvas = dragCanvas(nullptr, object());
        // The layer is added at the first lift and then reused: release only disables it, and each
        // press writes the order again, so a changed HeldSortOrder counts from the next press.
        if (!held_) {
            held_ = object().add<Canvas>();
            held_->overrideSorting = true;
        }
        held_->sortOrder = HeldSortOrder;
        held_->setEnabled(true);
    }
    if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setShown(false);
    if (GrabArea == GrabPoint::Pivot)
        if (Canvas* c = dragCanvas(canvas, object())) snapStep(object(), *c, e.position);
}

void MyDragScript::onBeginDrag(PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = false;
}

void MyDragScript::onDrag(PointerEvent& e) {
    Canvas* c = dragCanvas(canvas, object());
    if (!c || !RT) return;
    moveStep(*RT, *c, e.delta);
    // Clamping follows every move, so the next delta starts from the clamped place.
    if (ClampType == Clamping::Clamp) clampStep();
}

void MyDragScript::onEndDrag(PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void MyDragScript::onPointerUp(PointerEvent&) {
    if (held_) held_->setEnabled(false);
    if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setShown(true);
    if (Position == OnUpPosition::StartPosition) returnStep();
}

void MyDragScript::clampStep() {
    Object& o = object();
    Vec3 p = Type == PositionType::LocalPosition ? o.localPosition() : o.position();
    // With X1 = -100 and X2 = 100, an x of 130 becomes 100. Depth is not clamped but replaced by
    // Z.
    Vec3 clamped{clampTo(p.x, X1, X2), clampTo(p.y, Y1, Y2), Z};
    if (Type == PositionType::LocalPosition)
        o.setLocalPosition(clamped);
    else
        o.setPosition(clamped);
}

void MyDragScript::returnStep() {
    Object& o = object();
    returning_.cancel();
    if (Type == PositionType::Position) {
        if (MovetoStart == Movement::Fast)
            o.setPosition(StartPosition);
        else
            returning_ = tweens().move(o, StartPosition, returnSeconds);
    } else {
        // A local target follows the parent if that has moved since creation; the world target
        // above does not.
        if (MovetoStart == Movement::Fast)
            o.setLocalPosition(LocalPosition);
        else
            returning_ = tweens().localMove(o, LocalPosition, returnSeconds);
    }
}

} // namespace pp
