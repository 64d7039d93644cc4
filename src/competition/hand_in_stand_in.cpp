/*
 * Decides whether contest work can be taken, using GameManager's Count as the test for work done
 * and its Done flag as the record that it was taken.
 */
#include "competition/hand_in_stand_in.h"

#include "platform/object_helpers.h"
#include "platform/scene.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "shell/toast.h"
#include "workshop/left_menu_level2.h"

namespace pp {

void HandInStandIn::HandIn() {
    playSfx(Sfx::Click);
    GameManager* game = GameManager::Instance;
    if (!game || game->Count == 0) {
        if (Toast::Instance) Toast::Instance->Show("Decorate something first!");
        return;
    }
    if (LeftMenuLevel2* menu = LeftMenuLevel2::Instance) {
        // A locked Done means the work was taken before, so another press stops here and the
        // card's clip does not start over.
        if (menu->doneLocked()) return;
        menu->AcceptHandIn();
    }
    game->Done = true;
    if (Result) {
        Result->setShown(true);
        restartClip(Result, "Open");
    }
}

void HandInStandIn::MainMenu() {
    playSfx(Sfx::Click);
    if (GameManager* game = GameManager::Instance) {
        game->Done = false;
        game->Count = 0;
    }
    scenes().load("MainMenu");
}

} // namespace pp
