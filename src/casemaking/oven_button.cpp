/*
 * Runs the oven's heating as one timed routine that a press starts. A single progress value p
 * drives the bar, the liquid's opacity and the speed at which the pieces fade. The line is told to
 * go on only after the last step, when the pieces have been destroyed.
 */
#include "casemaking/oven_button.h"

#include "casemaking/case_scene_manager.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "platform/time.h"
#include "shell/sounds.h"

namespace pp {

// The button waits for step 4; the scene may start it either way.
void OvenButton::awake() {
    setButtonInteractable(&object(), false);
}

void OvenButton::setLight(size_t k) {
    // An index past the end of Lights leaves the lamp as it was.
    if (Light && k < Lights.size()) Light->sprite = Lights[k];
}

void OvenButton::Button() {
    playSfx(Sfx::OvenButton);
    setLight(0);
    // Switched off before the routine starts, so a second press can't run a second heating beside
    // it.
    setButtonInteractable(&object(), false);
    if (Hand) Hand->setShown(false);
    if (FillBar && FillBar->object().parent()) FillBar->object().parent()->setShown(true);
    startRoutine(heat());
}

void OvenButton::opacit(float i) {
    if (!Material) return;
    float t = time().dt();
    // The caller passes a growing i, so the fade speeds up: with a frame of 0.02 s, i = 0.5 takes
    // 0.01 off the alpha.
    for (Object* piece : Material->children())
        if (auto* g = piece->get<Graphic>()) g->color = Color{1, 1, 1, g->color.a - t * i};
}

Routine OvenButton::heat() {
    if (Liquid) Liquid->object().setShown(true);
    toolOnce(ToolSfx::OvenIgnite);
    float p = 0;
    co_await wait(stepSeconds);
    while (true) {
        opacit(p);
        if (FillBar) FillBar->fillAmount = p;
        if (Liquid) Liquid->color = Color{1, 1, 1, p};
        p += stepFill;
        // The last p drawn is about 294 * 0.0034 = 0.9996; the next would pass 1 and ends the
        // loop. With the wait before the first step that makes 295 waits, about 8.85 s.
        if (p > 1) break;
        co_await wait(stepSeconds);
    }
    if (Material)
        for (Object* piece : Material->children())
            piece->destroy();
    if (Liquid)
        for (size_t k = 0; k < 2 && k < Liquid->object().children().size(); ++k)
            if (auto* fx = Liquid->object().children()[k]->get<ParticleEmitter>()) fx->play();
    setLight(1);
    if (CaseSceneManager* line = CaseSceneManager::instance) {
        line->i = OvenStep::DoorHeatDone;
        line->EnableNext();
    }
    if (FillBar && FillBar->object().parent()) FillBar->object().parent()->setShown(false);
}

} // namespace pp
