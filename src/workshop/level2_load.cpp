/*
 * Sets up the workshop scene and serves its shared controls. On waking it publishes Instance and
 * derives MultiMode from the active scene's name, and at start it shows the case for CaseSelect.
 * Other tools, such as the spray, reach the single tool-sound channel through Instance.
 */
#include "workshop/level2_load.h"

#include "ads/interstitial_manager.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/scene.h"
#include "shell/game_manager.h"
#include "shell/popup.h"
#include "shell/sound_manager.h"

namespace pp {

void Level2Load::awake() {
    setInstance(Instance, this);
    // Written both ways on waking, so a value left by the other play scene does not carry over.
    if (GameManager::Instance) GameManager::Instance->MultiMode = scenes().activeName() == "MultiMode";
}

void Level2Load::start() {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    if (Object* chosen = entry(Cases, shape, "the workshop has no case for shape")) chosen->setShown(true);
}

void Level2Load::onEnable() {
    if (Fade) {
        Fade->setShown(true);
        restartClip(Fade, "FadeOut");
    }
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

Object* Level2Load::popup(int i) const {
    return entry(Popup, i, "the workshop has no popup");
}

void Level2Load::Sound(int i) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(i);
}

// The click sounds even if popup i does not exist; the pause point is then skipped, as the method
// returns first.
void Level2Load::Settings(int i) {
    playSfx(Sfx::Click);
    Object* p = popup(i);
    if (!p) return;
    openPopup(p);
    if (i == 0 && interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

void Level2Load::SettingsClose(int i) {
    playSfx(Sfx::Click);
    closePopup(popup(i), "Back");
}

// When val is true, i is cast to ToolSfx without a range check, so callers must pass a valid clip
// number.
void Level2Load::PlayToolSound(bool val, int i) {
    if (val)
        toolLoop(static_cast<ToolSfx>(i));
    else if (SoundManager::Instance)
        SoundManager::Instance->ResetToolSound();
}

void Level2Load::nextBtn() {
    toolStop();
    if (GameManager* game = GameManager::Instance) {
        game->Done = false;
        // Station::firstUse adds to Count, so clearing it lets the next visit count its stations
        // from 0.
        game->Count = 0;
    }
    scenes().load("MainMenu");
}

} // namespace pp
