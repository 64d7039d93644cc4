/*
 * Switches the main menu's panels and opens its popups. On entry, start turns GameManager's
 * one-shot flags into ChangeMenu calls, clearing each flag first so that a later visit does not
 * repeat it. ChangeMenu hides whatever PreviousMenu names, so that index must match the panel
 * really on screen.
 */
#include "shell/menu_scenes.h"

#include "ads/interstitial_manager.h"
#include "platform/entry.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "shell/game_manager.h"
#include "shell/popup.h"
#include "shell/saved_keys.h"
#include "shell/sound_manager.h"

#include <string>

namespace pp {

void MenuScenes::onEnable() {
    val = SavedKeys::Val.read(prefs());
    if (val == 0) openPopup(InfoPopup);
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
    // Looked up before anything is hidden, so a bad index leaves the current panel in place.
    Object* panel = entry(AllMainMenu, i, "the main menu has no panel");
    if (!panel) return;
    // PreviousMenu is a public field, so it is checked against the list before it is used as an
    // index.
    if (PreviousMenu >= 0 && static_cast<size_t>(PreviousMenu) < AllMainMenu.size())
        if (Object* shown = AllMainMenu[static_cast<size_t>(PreviousMenu)]) shown->setShown(false);
    panel->setShown(true);
    PreviousMenu = i;
    if (i == 0) showAds();
}

void MenuScenes::Settings() {
    openPopup(SettingPopup);
}

void MenuScenes::SettingsClose() {
    closePopup(SettingPopup, "Close");
}

void MenuScenes::PlayBtnSound() {
    playSfx(Sfx::Click);
}

void MenuScenes::showAds() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

} // namespace pp
