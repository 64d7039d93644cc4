#include "casemaking/pot_drop.h"

#include "casemaking/case_scene_manager.h"
#include "casemaking/line_helpers.h"

namespace pp {

void PotDrop::onDrop(PointerEvent& e) {
    Object* pot = e.dragged;
    if (!pot || pot->name != "Pot") return;
    lineSound(6);
    if (CaseSceneManager* line = CaseSceneManager::instance) {
        line->i = 7;
        line->EnableNext();
        if (Component* drag = line->potDrag()) drag->setEnabled(false);
    }
    pot->setParent(&object(), true);
    restartClip(pot, "Out");
    restartClip(pot, "Pot");
}

} // namespace pp
