/*
 * Runs the cut from docking to handover. onTriggerEnter docks the cutter and starts the shape's
 * animation; from then on pointer enter and exit set resting_, and motor turns that into speed 1
 * or 0 and the tool sound. Done stops the motor and sets donePending_. Whichever comes first, the
 * end of the half second or a hide, clears that flag and calls EndWork.
 */
#include "workshop/cutter.h"

#include "casemaking/my_drag_script.h"
#include "platform/animator.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "workshop/level2_load.h"
#include "workshop/textures.h"

#include <string>

namespace pp {

namespace {
constexpr int cutterClip = static_cast<int>(ToolSfx::CutterLoop);

void toolSound(bool on) {
    if (Level2Load::Instance) Level2Load::Instance->PlayToolSound(on, cutterClip);
}
} // namespace

void Cutter::awake() {
    setInstance(Instance, this);
}

Animator* Cutter::run() const {
    return get<Animator>();
}

void Cutter::onTriggerEnter(const Contact& c) {
    Object* line = c.other.get();
    // Once docked, other contacts are ignored, so the run is not restarted halfway.
    if (!line || line->name != "Dots" || Colliderenable) return;
    playSfx(Sfx::FabricThump);
    Colliderenable = true;
    if (Hand) Hand->setShown(false);
    const auto& dots = line->children();
    // The docking point is the line's child 2; with fewer than three children the cutter docks
    // where it stands.
    if (dots.size() > 2) object().setPosition(dots[2]->position());
    Boxcollide = line;
    if (auto* box = line->get<BoxCollider>()) box->setEnabled(false);
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    if (Animator* anim = run()) {
        anim->setEnabled(true);
        const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
        anim->play("Cut" + std::to_string(shape));
        // Speed 0 holds the run on the spot until onPointerEnter sets it to 1.
        anim->speed = resting_ ? 1.0f : 0.0f;
    }
    // Taking touches again, the cutter notices the finger that rests on it.
    if (auto* group = get<CanvasGroup>()) group->blocksRaycasts = true;
}

void Cutter::onPointerEnter(PointerEvent&) {
    if (!Colliderenable) return;
    resting_ = true;
    motor(true);
}

void Cutter::onPointerExit(PointerEvent&) {
    // An exit counts only after an accepted enter, so a finger leaving before docking does not
    // touch the motor.
    if (!resting_) return;
    resting_ = false;
    motor(false);
}

void Cutter::motor(bool on) {
    if (Animator* anim = run()) anim->speed = on ? 1.0f : 0.0f;
    toolSound(on);
}

void Cutter::Rotate() {
    if (Object* line = Boxcollide.get())
        if (auto* box = line->get<BoxCollider>()) box->setEnabled(true);
    object().setLocalRotation(0);
}

void Cutter::Done() {
    // The cut is over under a resting finger too: the motor and its sound stop now.
    resting_ = false;
    motor(false);
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(true);
    // Set before the routine starts, so a hide during its wait finds the flag and onDisable
    // finishes the cut.
    donePending_ = true;
    startRoutine(done());
}

Routine Cutter::done() {
    co_await wait(0.5);
    // Cleared before EndWork: should that call hide the cutter, onDisable will not call it a
    // second time.
    donePending_ = false;
    if (Textures::instance) Textures::instance->EndWork();
    if (Animator* anim = run()) anim->setEnabled(false);
    object().setLocalRotation(0);
    restartClip(&object(), "Close");
}

void Cutter::onDisable() {
    if (resting_) {
        resting_ = false;
        toolSound(false);
    }
    // Hidden before its half second was up, the cut still reaches the case.
    if (donePending_) {
        donePending_ = false;
        if (Textures::instance) Textures::instance->EndWork();
        if (Animator* anim = run()) anim->setEnabled(false);
        object().setLocalRotation(0);
    }
}

} // namespace pp
