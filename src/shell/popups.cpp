/*
 * Turns indexes into popups for the shared open and close helpers, and leaves for the main menu
 * through the GotoScene on its own object.
 */
#include "shell/popups.h"

#include "platform/entry.h"
#include "platform/object.h"
#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/popup.h"

#include <string>

namespace pp {

Object* Popups::popup(int Index) const {
    return entry(AllPopups, Index, "the popup root has no popup");
}

void Popups::OpenPopup(int Index) {
    openPopup(popup(Index));
}

void Popups::ClosePopup(int Index) {
    closePopup(popup(Index), "Back");
}

void Popups::PlayAgain() {
    // MenuScenes::start clears this flag and shows panel 5.
    if (GameManager::Instance) GameManager::Instance->BidScene = true;
    leave();
}

void Popups::MainMenu() {
    leave();
}

void Popups::leave() {
    if (GameManager::Instance) GameManager::Instance->Done = false;
    // Without a GotoScene here, Done is still cleared but the scene stays.
    if (auto* go = get<GotoScene>()) go->SceneName("MainMenu");
}

} // namespace pp
