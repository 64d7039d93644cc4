/*
 * Accepts the hot pot, moves the line to the step for the empty oven's door and hangs the pot
 * under this object.
 */
#include "casemaking/pot_drop.h"

#include "casemaking/case_scene_manager.h"
#include "platform/object_helpers.h"
#include "shell/sounds.h"

namespace pp {

void PotDrop::onDrop(PointerEvent& e) {
    Object* pot = e.dragged;
    if (!pot || pot->name != "Pot") return;
    playSfx(Sfx::PotClunk);
    if (CaseSceneManager* line = CaseSceneManager::instance) {
        line->i = OvenStep::DoorEmpty;
        line->EnableNext();
        // Done after EnableNext, so the pot ends up undraggable whatever that call switched.
        if (Component* drag = line->potDrag()) drag->setEnabled(false);
    }
    pot->setParent(&object(), true);
    restartClip(pot, "Out");
    restartClip(pot, "Pot");
}

} // namespace pp
