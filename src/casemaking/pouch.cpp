/*
 * Ends the case making with one press: effects play and an ad-opened shape is settled at once,
 * while the closing animations and the scene change follow in a timed routine.
 */
#include "casemaking/pouch.h"

#include "casemaking/case_make_scenes.h"
#include "economy/unlock_items.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"

namespace pp {

// Switched on by step 3 of panel 1.
void Pouch::awake() {
    setButtonInteractable(&object(), false);
}

void Pouch::ButtonClick() {
    // A second press would run the ending twice.
    if (!buttonInteractable(&object())) return;
    setButtonInteractable(&object(), false);
    if (Hand) Hand->setShown(false);
    if (Particles) Particles->play();
    playSfx(Sfx::CaseDone);
    playSfx(Sfx::Sparkle);
    // Settled before the routine starts, so the unlock doesn't depend on the waits finishing.
    keepOpenedShape();
    if (CaseMakeScenes* root = CaseMakeScenes::instance)
        root->startRoutine(finish());
    else
        startRoutine(finish());
}

void Pouch::keepOpenedShape() {
    GameManager* game = GameManager::Instance;
    if (!game || !Unlock || game->AdOpenedItem == 0) return;
    const int* item = entry(ShapeItems, game->CaseSelect, "no item id for case shape");
    // With ShapeItems {0, 0, 7}, CaseSelect 2 and AdOpenedItem 7 the item is kept; an AdOpenedItem
    // of 9 doesn't match and stays set.
    if (!item || *item != game->AdOpenedItem) return;
    // Cleared before rewardDone, so the same opening can't be rewarded twice.
    game->AdOpenedItem = 0;
    Unlock->item_Id = *item;
    Unlock->rewardDone();
}

Routine Pouch::finish() {
    co_await wait(0.2);
    restartClip(pouchPlace, "Out");
    restartClip(Compresser, "Out");
    if (Case) Case->setShown(true);
    co_await wait(2.0);
    // Looked up after the waits, about 2.2 s past the press, so a root that has gone by then is
    // skipped.
    if (CaseMakeScenes::instance) CaseMakeScenes::instance->NextMenu();
}

} // namespace pp
