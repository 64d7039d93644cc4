#include "shell/load_scene.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace pp {

void LoadScene::start() {
    if (SoundManager::Instance) SoundManager::Instance->ResetToolSound();
}

void LoadScene::update() {
    Loading->fillAmount = std::min(1.0f, Loading->fillAmount + 0.35f * time().dt());
    if (Loading->fillAmount >= 1 && !oneTime1) {
        oneTime1 = true;
        openNext();
    }
}

void LoadScene::openNext() {
    const std::string& next = GameManager::Instance->SceneName;
    // A name that is empty, unknown or this scene itself would leave the player here for ever.
    if (next.empty() || next == "Loading" || !scenes().isRegistered(next)) {
        Log::error("the loading scene was asked to open \"" + next + "\"; opening \"MainMenu\" instead");
        scenes().load("MainMenu");
        return;
    }
    scenes().load(next);
}

} // namespace pp
