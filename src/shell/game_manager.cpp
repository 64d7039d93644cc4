/*
 * Claims the shared Instance for this object as it wakes.
 */
#include "shell/game_manager.h"

#include "platform/single_instance.h"

namespace pp {

void GameManager::awake() {
    claimSingleInstance(Instance, this);
}

} // namespace pp
