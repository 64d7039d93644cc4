#include "casemaking/oven_drop.h"

#include "casemaking/case_make_scenes.h"
#include "casemaking/case_scene_manager.h"
#include "casemaking/line_helpers.h"
#include "casemaking/pot_trigger.h"
#include "platform/canvas.h"

namespace pp {

namespace {
void step(int i) {
    if (CaseSceneManager* line = CaseSceneManager::instance) {
        line->i = i;
        line->EnableNext();
    }
}
} // namespace

void OvenDrop::start() {
    Drop = true;
    setButton(Door, false);
}

void OvenDrop::DoorSound() { toolOnce(0); }

void OvenDrop::ClickOvenDoor() {
    switch (buttonClick) {
    case 0:
        buttonClick = 1;
        setButton(Door, false);
        setHitTest(Door, false);
        // The pieces must not be left loose once the pot can be dragged away.
        if (CaseSceneManager* line = CaseSceneManager::instance)
            if (auto* pot = line->Pot ? line->Pot->get<PotTrigger>() : nullptr) pot->FixPieces();
        DoorSound();
        step(2);
        restartClip(Door, "OvenOn");
        break;
    case 1:
        buttonClick = 2;
        setButton(Door, false);
        step(4);
        DoorSound();
        if (Door && !Door->get<Canvas>()) {
            // Its own layer above the pot it closes over.
            auto* layer = Door->add<Canvas>();
            layer->overrideSorting = true;
            layer->sortOrder = 2;
        }
        restartClip(Door, "OvenOff");
        break;
    case 2:
        buttonClick = 3;
        setButton(Door, false);
        DoorSound();
        step(6);
        restartClip(Door, "OvenOn");
        setHitTest(Door, false);
        toolLoop(3);
        break;
    case 3:
        buttonClick = 4;
        setButton(Door, false);
        DoorSound();
        step(8);
        restartClip(Door, "OvenOff");
        if (CaseMakeScenes::instance) CaseMakeScenes::instance->ChangeMenu();
        break;
    default:
        break;
    }
}

void OvenDrop::onDrop(PointerEvent& e) {
    Object* pot = e.dragged;
    if (!pot || pot->name != "Pot" || !Drop) return;
    lineSound(6);
    Drop = false;
    step(3);
    if (CaseSceneManager::instance)
        if (Component* drag = CaseSceneManager::instance->potDrag()) drag->setEnabled(false);
    if (OvenPlace) {
        pot->setParent(OvenPlace, true);
        pot->setPosition(OvenPlace->position());
    }
    restartClip(pot, "In");
    restartClip(pot, "Pot");
    setButton(Door, true);
}

} // namespace pp
