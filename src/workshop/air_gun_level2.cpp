/*
 * Turns a held press into drying progress. press and release switch the sound, particles, lamps
 * and Pressed together, and onTriggerStay raises the bar's fill only while Pressed is set. The
 * fill is the one measure of progress; the sheen's opacity is derived from it. At 1, Done clears
 * done, which refuses further presses, and starts the routine that lets go, closes the gun and
 * moves the workshop on.
 */
#include "workshop/air_gun_level2.h"

#include "ads/interstitial_manager.h"
#include "casemaking/my_drag_script.h"
#include "platform/collider.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"
#include "platform/rigidbody.h"
#include "shell/game_manager.h"
#include "workshop/cleaning.h"
#include "workshop/level2_load.h"

#include <algorithm>

namespace pp {

namespace {
void toolSound(bool on) {
    if (Level2Load::Instance) Level2Load::Instance->PlayToolSound(on, AirGunLevel2::toolClip);
}

// The nearest object at or above o that has preset animations.
Object* animated(Object* o) {
    while (o && !o->get<PresetAnimation>())
        o = o->parent();
    return o;
}
} // namespace

void AirGunLevel2::start() {
    if (!Slide && ProgressInfo && !ProgressInfo->children().empty())
        Slide = ProgressInfo->children()[0]->get<Image>();
}

void AirGunLevel2::lamps(const std::vector<Sprite>& lights) {
    if (Circle && lights.size() > 0) Circle->sprite = lights[0];
    if (Line && lights.size() > 1) Line->sprite = lights[1];
}

void AirGunLevel2::press() {
    if (!done) return;
    toolSound(true);
    if (ProgressInfo) ProgressInfo->setShown(true);
    Pressed = true;
    restartClip(Button, "Close");
    if (Air) Air->play();
    lamps(OnLight);
}

void AirGunLevel2::release() {
    if (!Pressed) return;
    toolSound(false);
    Pressed = false;
    restartClip(Button, "Open");
    if (Air) Air->stop();
    lamps(OffLight);
}

void AirGunLevel2::showWet(float fill) {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    Object* wet = entry(Wet, shape, "the air gun has no wet sheen for case shape");
    if (!wet) return;
    if (Image* sheen = wet->get<Image>()) sheen->color = Color{1, 1, 1, 1 - fill};
    // The sheen's opacity is the rest of the fill: at 0.25 it is 0.75, and at 1 the object is
    // hidden too.
    if (fill >= 1) wet->setShown(false);
}

void AirGunLevel2::onTriggerStay(const Contact& c, double stepLength) {
    Object* patch = c.other.get();
    if (!Pressed || !patch || patch->tag != "Dry" || !Slide) return;
    // One patch needs about 10 s in all: a step of 0.02 s adds 0.002. The min keeps the last step
    // from passing 1.
    Slide->fillAmount = std::min(1.0f, Slide->fillAmount + 0.1f * static_cast<float>(stepLength));
    showWet(Slide->fillAmount);
    if (Slide->fillAmount < 1) return;
    if (auto* shape = patch->get<BoxCollider>()) shape->setEnabled(false);
    if (auto* body = patch->get<Rigidbody>()) body->setEnabled(false);
    restartClip(animated(&Slide->object()), "Close");
    Done();
}

void AirGunLevel2::Done() {
    toolSound(false);
    if (!done) return;
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
    // Cleared before the wait in end, so a second call can neither ask for another interstitial
    // nor start end twice.
    done = false;
    startRoutine(end());
}

Routine AirGunLevel2::end() {
    co_await wait(1.0);
    // Done stopped only the sound; a gun still held here has its particles and lamps on until
    // release.
    if (Pressed) release();
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    restartClip(&object(), "Close");
    nextStage(3);
}

} // namespace pp
