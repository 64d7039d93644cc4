#include "casemaking/case_scene_manager.h"

#include "ads/interstitial_manager.h"
#include "casemaking/line_helpers.h"
#include "casemaking/pot_drop.h"
#include "platform/canvas_group.h"
#include "platform/graphic.h"
#include "platform/input.h"

namespace pp {

void CaseSceneManager::onEnable() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

void CaseSceneManager::start() {
    i = 0;
    EnableNext();
}

void CaseSceneManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

Component* CaseSceneManager::potDrag() const {
    if (!Pot) return nullptr;
    for (const auto& c : Pot->components())
        if (dynamic_cast<DragHandler*>(c.get())) return c.get();
    return nullptr;
}

void CaseSceneManager::door(bool on) {
    setHitTest(OvenDoor, on);
    setButton(OvenDoor, on);
}

void CaseSceneManager::EnableNext() {
    if (i < 0 || i > 8) return;
    if (i != 0) DisableAll();
    switch (i) {
    case 0:
        setButton(Bowl, true);
        reveal(0);
        break;
    case 1:
    case 3:
    case 5:
    case 7:
        door(true);
        reveal(1);
        break;
    case 2:
        if (auto* drop = DropPot ? DropPot->get<PotDrop>() : nullptr) drop->setEnabled(false);
        if (Component* drag = potDrag()) drag->setEnabled(true);
        reveal(2);
        break;
    case 4:
        setButton(OvenButton, true);
        reveal(3);
        break;
    case 6:
        if (auto* drop = DropPot ? DropPot->get<PotDrop>() : nullptr) drop->setEnabled(true);
        // The oven's drop took the pot while its drag was still open, so the drag's end, which
        // would have made it block touches again, never reached the handler.
        if (auto* group = Pot ? Pot->get<CanvasGroup>() : nullptr) group->blocksRaycasts = true;
        if (Component* drag = potDrag()) drag->setEnabled(true);
        reveal(2);
        break;
    default: // 8: the line moves on to panel 1
        break;
    }
}

void CaseSceneManager::DisableAll() {
    for (Object* hint : Hands)
        if (hint) hint->setShown(false);
}

void CaseSceneManager::reveal(size_t hint) {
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
