/*
 * Switches the panels and leaves the scene behind a fade. Each timed move is a routine behind a
 * flag that is set once and not cleared, so repeated requests are dropped during the move and
 * after it. The fade is started first, and the swap or load follows a wait, so that the change
 * happens under cover.
 */
#include "casemaking/case_make_scenes.h"

#include "ads/interstitial_manager.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/scene.h"
#include "shell/game_manager.h"
#include "shell/popup.h"
#include "shell/sound_manager.h"
#include "shell/sounds.h"

namespace pp {

void CaseMakeScenes::start() {
    // A loop from the last visit must not sound over the new line.
    if (SoundManager::Instance) SoundManager::Instance->ResetToolSound();
    if (Fade) {
        Fade->setShown(true);
        restartClip(Fade, "FadeOut");
    }
    // Sets every panel's state, whatever the scene was saved with: panel 0 shown, the others
    // hidden.
    for (size_t k = 0; k < AllScenes.size(); ++k)
        if (AllScenes[k]) AllScenes[k]->setShown(k == 0);
}

void CaseMakeScenes::ChangeMenu() {
    // The panel change runs once: panel 0 is gone after it.
    if (changing_) return;
    changing_ = true;
    startRoutine(changeMenu());
}

Routine CaseMakeScenes::changeMenu() {
    co_await wait(1.0);
    if (Fade) {
        Fade->setShown(true);
        restartClip(Fade, "FadeIn");
    }
    // The swap comes 3 s after the request, 2 s of it with "FadeIn" started. With fewer than two
    // panels the fade still runs but nothing is swapped.
    co_await wait(2.0);
    if (AllScenes.size() >= 2) {
        if (AllScenes[0]) AllScenes[0]->setShown(false);
        if (AllScenes[1]) AllScenes[1]->setShown(true);
    }
    restartClip(Fade, "FadeOut");
}

void CaseMakeScenes::NextMenu() {
    if (leaving_) return;
    leaving_ = true;
    startRoutine(nextMenu());
}

Routine CaseMakeScenes::nextMenu() {
    if (Fade) {
        Fade->setShown(true);
        restartClip(Fade, "FadeIn");
    }
    co_await wait(1.0);
    // Read after the wait, so the mode at the moment of loading counts; without a GameManager the
    // shop's scene loads.
    bool contest = GameManager::Instance && GameManager::Instance->MultiMode;
    scenes().load(contest ? "MultiMode" : "SimpleMode");
}

Object* CaseMakeScenes::popup(int i) const {
    return entry(Popup, i, "the making line has no popup");
}

void CaseMakeScenes::Settings(int i) {
    Object* p = popup(i);
    // An index without a popup also skips the interstitial pause point below.
    if (!p) return;
    openPopup(p);
    if (i == 0 && interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

void CaseMakeScenes::SettingsClose(int i) {
    closePopup(popup(i), "Back");
}

void CaseMakeScenes::PlayBtnSound() {
    playSfx(Sfx::Click);
}

void CaseMakeScenes::Sound(int i) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(i);
}

} // namespace pp
