#include "shell/popups.h"

#include <string>

#include "platform/log.h"
#include "platform/object.h"
#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/popup_body.h"

namespace pp {

Object* Popups::popup(int Index) const {
    if (Index >= 0 && static_cast<size_t>(Index) < AllPopups.size() && AllPopups[static_cast<size_t>(Index)])
        return AllPopups[static_cast<size_t>(Index)];
    Log::error("the popup root has no popup " + std::to_string(Index));
    return nullptr;
}

void Popups::OpenPopup(int Index) { showPopup(popup(Index), "Open"); }

void Popups::ClosePopup(int Index) { restartOnBody(popup(Index), "Back"); }

void Popups::PlayAgain() {
    if (GameManager::Instance) GameManager::Instance->BidScene = true;
    leave();
}

void Popups::MainMenu() { leave(); }

void Popups::leave() {
    if (GameManager::Instance) GameManager::Instance->Done = false;
    if (auto* go = get<GotoScene>()) go->SceneName("MainMenu");
}

} // namespace pp
