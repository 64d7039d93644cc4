/*
 * Ties the spray's sound, painter and particles to one hold. A press starts them and moves the
 * spray to the pointer; letGo, reached on release or disabling, stops them together.
 */
#include "workshop/supray.h"

#include "casemaking/drag_steps.h"
#include "platform/particle_emitter.h"
#include "platform/touch_painter.h"
#include "workshop/level2_load.h"

namespace pp {

namespace {
constexpr int sprayClip = 4;

void toolSound(bool on) {
    if (Level2Load::Instance) Level2Load::Instance->PlayToolSound(on, sprayClip);
}
} // namespace

void Supray::awake() {
    // The painter starts off, so no paint is laid before the first press.
    if (auto* painter = get<TouchPainter>()) painter->setEnabled(false);
}

void Supray::onPointerDown(PointerEvent& e) {
    held_ = true;
    toolSound(true);
    if (auto* painter = get<TouchPainter>()) painter->setEnabled(true);
    // Without a canvas the spray stays where it is, but still sounds and paints.
    if (Canvas* c = dragCanvas(canvas, object())) snapStep(object(), *c, e.position);
    Particles(true);
}

void Supray::Particles(bool val) {
    if (!Particle) return;
    if (val)
        Particle->play();
    else
        Particle->stop();
}

// Only a press of this spray started the loop, so only its release stops it.
void Supray::letGo() {
    if (!held_) return;
    held_ = false;
    toolSound(false);
    if (auto* painter = get<TouchPainter>()) painter->setEnabled(false);
    Particles(false);
}

} // namespace pp
