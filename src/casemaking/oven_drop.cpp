/*
 * Drives the oven from two inputs, presses on the door and the drop of the pot, and reports each
 * stage to the line through step(). A door press advances buttonClick and switches the door off,
 * so the next state can't be entered until something enables the door again. After the first
 * opening, it is the accepted drop that does so.
 */
#include "casemaking/oven_drop.h"

#include "casemaking/case_make_scenes.h"
#include "casemaking/case_scene_manager.h"
#include "casemaking/pot_trigger.h"
#include "platform/canvas.h"
#include "platform/object_helpers.h"
#include "shell/sounds.h"

namespace pp {

namespace {
void step(int i) {
    if (CaseSceneManager* line = CaseSceneManager::instance) {
        // The step is stored first, so EnableNext runs with the new value in place.
        line->i = i;
        line->EnableNext();
    }
}
} // namespace

void OvenDrop::start() {
    Drop = true;
    // The door starts off whatever the scene has set.
    setButtonInteractable(Door, false);
}

void OvenDrop::DoorSound() {
    toolOnce(ToolSfx::OvenDoor);
}

void OvenDrop::ClickOvenDoor() {
    switch (buttonClick) {
    // The state moves on before any other call, so whatever those calls trigger already finds the
    // new one.
    case 0:
        buttonClick = 1;
        setButtonInteractable(Door, false);
        // With hit-testing off, the door's picture no longer catches touches meant for what lies
        // beneath it.
        setHitTest(Door, false);
        // The pieces must not be left loose once the pot can be dragged away.
        if (CaseSceneManager* line = CaseSceneManager::instance)
            if (auto* pot = line->Pot ? line->Pot->get<PotTrigger>() : nullptr) pot->FixPieces();
        DoorSound();
        step(OvenStep::PotToOven);
        restartClip(Door, "OvenOn");
        break;
    case 1:
        buttonClick = 2;
        setButtonInteractable(Door, false);
        step(OvenStep::StartButton);
        DoorSound();
        // The check keeps a door that already has a Canvas from getting a second one.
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
        setButtonInteractable(Door, false);
        DoorSound();
        step(OvenStep::PotToSpot);
        restartClip(Door, "OvenOn");
        setHitTest(Door, false);
        toolLoop(ToolSfx::OvenLoop);
        break;
    case 3:
        buttonClick = 4;
        setButtonInteractable(Door, false);
        DoorSound();
        step(OvenStep::Done);
        restartClip(Door, "OvenOff");
        if (CaseMakeScenes::instance) CaseMakeScenes::instance->ChangeMenu();
        break;
    default:
        break;
    }
}

void OvenDrop::onDrop(PointerEvent& e) {
    Object* pot = e.dragged;
    // Anything not named exactly "Pot" is ignored, and so is the pot once Drop is false, before
    // any sound or step.
    if (!pot || pot->name != "Pot" || !Drop) return;
    playSfx(Sfx::PotClunk);
    Drop = false;
    step(OvenStep::DoorOverPot);
    // With its drag handler off, the pot can't be pulled out again while it is in the oven.
    if (CaseSceneManager::instance)
        if (Component* drag = CaseSceneManager::instance->potDrag()) drag->setEnabled(false);
    if (OvenPlace) {
        // The pot then moves with the oven's place, and setting the position centres it there
        // wherever the finger let go.
        pot->setParent(OvenPlace, true);
        pot->setPosition(OvenPlace->position());
    }
    restartClip(pot, "In");
    restartClip(pot, "Pot");
    setButtonInteractable(Door, true);
}

} // namespace pp
