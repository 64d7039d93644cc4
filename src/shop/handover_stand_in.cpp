/*
 * Fills the hand-over screen each time it is enabled, from the chosen case shape, the points and
 * verdict left by Order_Check, and leaves for the main menu on NextCustomer.
 */
#include "shop/handover_stand_in.h"

#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "shop/order_values.h"

#include <string>

namespace pp {

void HandoverStandIn::onEnable() {
    for (Object* o : {Menu, GamePlay, UI})
        if (o) o->setShown(false);
    GameManager* game = GameManager::Instance;
    const int shape = game ? game->CaseSelect : 0;
    if (Object* made = entry(Case, shape, "the hand-over has no case for shape"); made && Handover) {
        made->setParent(Handover, false);
        made->setLocalPosition({0, 0, 0});
        made->setLocalScale({2, 2, 1});
        made->setShown(true);
    }
    // Without an Order_Values object the text reads "0 of 5 match".
    const int matches = Order_Values::instance ? Order_Values::instance->points : 0;
    if (Verdict) Verdict->text = std::to_string(matches) + " of 5 match";
    // A missing GameManager counts as an unhappy customer, so the note is shown then too.
    if (levelFailed && !(game && game->Customer_Happy)) {
        levelFailed->setShown(true);
        restartClip(levelFailed, "Show");
    }
}

void HandoverStandIn::NextCustomer() {
    playSfx(Sfx::Click);
    if (GameManager::Instance) GameManager::Instance->CustomerScene = true;
    scenes().load("MainMenu");
}

} // namespace pp
