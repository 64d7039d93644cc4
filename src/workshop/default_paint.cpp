/*
 * Ties the scratch layer's erasing, the tool sound and the particles to one press. onPointerDown
 * sets held_ and switches all three on; letGo, reached from pointer up, a disable or EndBrush,
 * switches them off. It clears held_ first, so a press is undone once however many of these
 * follow.
 */
#include "workshop/default_paint.h"

#include "casemaking/drag_steps.h"
#include "casemaking/my_drag_script.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "platform/scratch_surface.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "workshop/level2_load.h"

namespace pp {

namespace {
constexpr int sprayClip = static_cast<int>(ToolSfx::SprayLoop);

void toolSound(bool on) {
    if (Level2Load::Instance) Level2Load::Instance->PlayToolSound(on, sprayClip);
}
} // namespace

void DefaultPaint::awake() {
    setInstance(Instance, this);
}

void DefaultPaint::start() {
    if (auto* drag = get<MyDragScript>()) canvas = drag->canvas;
    if (ScratchSurface* s = layer()) s->erasing = false;
}

ScratchSurface* DefaultPaint::layer() const {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    Object* coat = entry(Scratch, shape, "the paint brush has no scratch coat for case shape");
    // Without a coat or a child in it the result is null; callers then skip the erasing, while
    // sound and particles still run.
    if (!coat || coat->children().empty()) return nullptr;
    return coat->children()[0]->get<ScratchSurface>();
}

void DefaultPaint::onPointerDown(PointerEvent& e) {
    held_ = true;
    toolSound(true);
    // The layer is looked up at each press and release, by the case shape selected at that moment.
    if (ScratchSurface* s = layer()) s->erasing = true;
    if (Canvas* c = dragCanvas(canvas, object())) snapStep(object(), *c, e.position);
    Particles(true);
}

void DefaultPaint::Particles(bool val) {
    if (!Particle) return;
    if (val)
        Particle->play();
    else
        Particle->stop();
}

// Only this brush's press started the loop, so only its release stops it.
void DefaultPaint::letGo() {
    if (!held_) return;
    held_ = false;
    toolSound(false);
    if (ScratchSurface* s = layer()) s->erasing = false;
    Particles(false);
}

void DefaultPaint::EndBrush() {
    // Ended under the finger, the brush lets go first: nothing brushes on under later touches.
    letGo();
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    if (Dryer) Dryer->setShown(true);
    restartClip(&object(), "Close");
}

} // namespace pp
