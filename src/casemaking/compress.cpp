/*
 * One button does two jobs, told apart by i. Each press switches the button off, and it comes back
 * when NextWorking moves the line to a compressor step, so the routine press must finish before
 * the lift can be asked for.
 */
#include "casemaking/compress.h"

#include "casemaking/case_making.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "platform/time.h"
#include "shell/sounds.h"

namespace pp {

// Switched on by steps 1 and 2 of panel 1 only.
void Compress::awake() {
    setButtonInteractable(&object(), false);
}

void Compress::CompressWorking() {
    if (i == 0) {
        setButtonInteractable(&object(), false);
        if (Hand) Hand->setShown(false);
        restartClip(&object(), "MoveDown");
        startRoutine(press());
        playSfx(Sfx::CompressorPress);
    } else if (i == 1) {
        playSfx(Sfx::CompressorPress);
        setButtonInteractable(&object(), false);
        if (Hand) Hand->setShown(false);
        restartClip(&object(), "MoveUp");
        if (Particle) Particle->stop();
        toolStop();
        NextWorking(PressStep::MadeCase);
    }
}

Routine Compress::press() {
    co_await wait(1.0);
    if (Particle) Particle->play();
    if (Bar) Bar->setShown(true);
    // Without a bar or a fill picture the loop still runs its full time, so the line moves on all
    // the same.
    Image* fill = Bar && !Bar->children().empty() ? Bar->children()[0]->get<Image>() : nullptr;
    float x = 0;
    co_await wait(0.01);
    while (true) {
        if (fill) fill->fillAmount = x;
        // Progress follows frame time: at 60 frames a second a pass adds about 0.00167, so some
        // 600 passes, or 10 s, fill the bar.
        x += fillPerSecond * time().dt();
        if (x >= 1) break;
        co_await wait(0.01);
    }
    if (Bar) Bar->setShown(false);
    DestroyLiquid();
    NextWorking(PressStep::Lift);
    // No wait lies between switching the button on and this line, so a press cannot arrive while i
    // is still 0.
    i = 1;
}

void Compress::CompressSound() {
    toolStop();
    toolLoop(ToolSfx::CompressorLoop);
}

void Compress::NextWorking(int step) {
    if (CaseMaking* line = CaseMaking::Instance) {
        line->i = step;
        line->CaseMakeNext();
    }
}

void Compress::DestroyLiquid() {
    // The pointer is cleared so that a repeated call does not touch the destroyed object; the
    // pouch is shown either way.
    if (Liquid) {
        Liquid->destroy();
        Liquid = nullptr;
    }
    if (Pouch) Pouch->setShown(true);
}

} // namespace pp
