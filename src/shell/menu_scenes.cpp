#include "shell/menu_scenes.h"

#include <string>

#include "ads/interstitial_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "shell/game_manager.h"
#include "shell/popup_body.h"
#include "shell/saved_keys.h"
#include "shell/sound_manager.h"

namespace pp {

void MenuScenes::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuScenes::onEnable() {
    val = SavedKeys::Val.read(prefs());
    if (val == 0) showPopup(InfoPopup, "Open");
}

void MenuScenes::start() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    // Both flags set: the bid panel shows first and the customer panel replaces it.
    if (game->BidScene) {
        game->BidScene = false;
        ChangeMenu(5);
    }
    if (game->CustomerScene) {
        game->CustomerScene = false;
        ChangeMenu(4);
    }
}

void MenuScenes::ChangeMenu(int i) {
    if (i < 0 || static_cast<size_t>(i) >= AllMainMenu.size() || !AllMainMenu[static_cast<size_t>(i)]) {
        Log::error("the main menu has no panel " + std::to_string(i));
        return;
    }
    if (PreviousMenu >= 0 && static_cast<size_t>(PreviousMenu) < AllMainMenu.size() && AllMainMenu[static_cast<size_t>(PreviousMenu)])
        AllMainMenu[static_cast<size_t>(PreviousMenu)]->setShown(false);
    AllMainMenu[static_cast<size_t>(i)]->setShown(true);
    PreviousMenu = i;
    if (i == 0) showAds();
}

void MenuScenes::Settings() { showPopup(SettingPopup, "Open"); }

void MenuScenes::SettingsClose() { restartOnBody(SettingPopup, "Close"); }

void MenuScenes::PlayBtnSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(0);
}

void MenuScenes::showAds() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

} // namespace pp
