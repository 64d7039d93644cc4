/*
 * Requests the loading scene and leaves the target's name in GameManager for it.
 */
#include "shell/goto_scene.h"

#include "platform/scene.h"
#include "shell/game_manager.h"

namespace pp {

void GotoScene::SceneName(const std::string& Name) {
    scenes().load("Loading");
    GameManager::Instance->SceneName = Name;
}

} // namespace pp
