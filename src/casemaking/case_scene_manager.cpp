/*
 * Leads the player through bowl, pot and oven by one number: a station writes i and calls
 * EnableNext, which readies the station for that step. Apart from the hints and, at step 2, the
 * drop spot, nothing is switched off here. The pot's two drag steps mirror each other: step 2
 * disables PotDrop and step 6 enables it again.
 */
#include "casemaking/case_scene_manager.h"

#include "ads/interstitial_manager.h"
#include "casemaking/pot_drop.h"
#include "platform/canvas_group.h"
#include "platform/graphic.h"
#include "platform/input.h"
#include "platform/object_helpers.h"

namespace pp {

// The pause point comes with each enabling of this component, while the return to step 0 belongs
// to start.
void CaseSceneManager::onEnable() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

void CaseSceneManager::start() {
    i = OvenStep::Bowl;
    EnableNext();
}

Component* CaseSceneManager::potDrag() const {
    if (!Pot) return nullptr;
    // Looked up by interface, so that any component answering drags will do; the first one found
    // wins. It is returned as a Component because callers need setEnabled.
    for (const auto& c : Pot->components())
        if (dynamic_cast<DragHandler*>(c.get())) return c.get();
    return nullptr;
}

void CaseSceneManager::door(bool on) {
    setHitTest(OvenDoor, on);
    setButtonInteractable(OvenDoor, on);
}

void CaseSceneManager::EnableNext() {
    // Returns before DisableAll, so a value out of range leaves the current hint up.
    if (i < OvenStep::Bowl || i > OvenStep::Done) return;
    if (i != OvenStep::Bowl) DisableAll();
    switch (i) {
    case OvenStep::Bowl:
        setButtonInteractable(Bowl, true);
        reveal(0);
        break;
    // These four differ only in the value of i; the door and its hint are readied the same way for
    // each.
    case OvenStep::DoorForPieces:
    case OvenStep::DoorOverPot:
    case OvenStep::DoorHeatDone:
    case OvenStep::DoorEmpty:
        door(true);
        reveal(1);
        break;
    case OvenStep::PotToOven:
        // Keeps the drop spot from taking the pot while the oven is the target.
        if (auto* drop = DropPot ? DropPot->get<PotDrop>() : nullptr) drop->setEnabled(false);
        if (Component* drag = potDrag()) drag->setEnabled(true);
        reveal(2);
        break;
    case OvenStep::StartButton:
        setButtonInteractable(OvenButton, true);
        reveal(3);
        break;
    case OvenStep::PotToSpot:
        if (auto* drop = DropPot ? DropPot->get<PotDrop>() : nullptr) drop->setEnabled(true);
        // The oven's drop took the pot while its drag was still open, so the drag's end, which
        // would have made it block touches again, never reached the handler.
        if (auto* group = Pot ? Pot->get<CanvasGroup>() : nullptr) group->blocksRaycasts = true;
        if (Component* drag = potDrag()) drag->setEnabled(true);
        reveal(2);
        break;
    // Step 8 still clears the hints, through the DisableAll call above.
    default: // Done: the line moves on to panel 1
        break;
    }
}

void CaseSceneManager::DisableAll() {
    for (Object* hint : Hands)
        if (hint) hint->setShown(false);
}

void CaseSceneManager::reveal(size_t hint) {
    // Hints go by station: steps 1, 3, 5 and 7 reveal hint 1, steps 2 and 6 hint 2. A missing hint
    // is skipped and the step works without it.
    if (hint < Hands.size() && Hands[hint]) startRoutine(Wait(Hands[hint], true));
}

Routine CaseSceneManager::Wait(Object* hint, bool shown) {
    hint->setShown(shown);
    Graphic* picture = hint->get<Graphic>();
    if (picture) picture->setEnabled(false);
    co_await wait(0.5);
    if (picture) picture->setEnabled(true);
}

} // namespace pp
