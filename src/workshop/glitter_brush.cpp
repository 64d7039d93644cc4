/*
 * Turns pointer events into brush movement, painting and a looped sound. A press and a drag both
 * move the brush through follow; a release and a disable both end in letGo, which may run in any
 * state because the loop has its own flag.
 */
#include "workshop/glitter_brush.h"

#include "casemaking/drag_steps.h"
#include "platform/object.h"
#include "platform/touch_painter.h"
#include "shell/sounds.h"
#include "workshop/level2_load.h"

namespace pp {

namespace {
void toolSound(bool on) {
    if (Level2Load::Instance) Level2Load::Instance->PlayToolSound(on, static_cast<int>(ToolSfx::GlitterLoop));
}
} // namespace

void GlitterBrush::awake() {
    painter_ = get<TouchPainter>();
    if (painter_) painter_->setEnabled(false);
}

void GlitterBrush::follow(Vec2 screenPoint) {
    if (Canvas* c = dragCanvas(canvas, object())) snapStep(object(), *c, screenPoint);
    Vec3 p = object().position();
    object().setPosition({clampTo(p.x, box.x, box.right()), clampTo(p.y, box.y, box.top()), p.z});
}

void GlitterBrush::onPointerDown(PointerEvent& e) {
    pressed_ = true;
    // Moved before the painter goes on, so it is not enabled at the brush's resting place.
    follow(e.position);
    if (painter_) painter_->setEnabled(true);
}

void GlitterBrush::onPointerUp(PointerEvent&) {
    letGo();
}

void GlitterBrush::onBeginDrag(PointerEvent& e) {
    if (!pressed_) return;
    follow(e.position);
    toolSound(true);
    sounding_ = true;
}

void GlitterBrush::onDrag(PointerEvent& e) {
    if (pressed_) follow(e.position);
}

void GlitterBrush::onEndDrag(PointerEvent&) {
    // letGo may have stopped the loop already; the flag keeps it from being stopped twice.
    if (!sounding_) return;
    sounding_ = false;
    toolSound(false);
}

void GlitterBrush::letGo() {
    pressed_ = false;
    if (painter_) painter_->setEnabled(false);
    if (sounding_) {
        sounding_ = false;
        toolSound(false);
    }
}

} // namespace pp
