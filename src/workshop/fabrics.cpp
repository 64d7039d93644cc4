/*
 * Puts the chosen fabric design on the cutting pictures at start and, once the cut is over, on the
 * pouch of the current case shape.
 */
#include "workshop/fabrics.h"

#include "platform/entry.h"
#include "platform/image.h"
#include "shell/game_manager.h"

namespace pp {

void Fabrics::awake() {
    setInstance(Instance, this);
}

void Fabrics::start() {
    const auto& parts = object().children();
    // Only children 1 and 2 are hidden, and fewer children are allowed for.
    for (size_t i = 1; i < parts.size() && i < 3; ++i)
        parts[i]->setShown(false);
    // The shape is taken once here; ChangePouchFabric works with this copy.
    Current_Case = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    if (const Sprite* s =
            entry(Cutting_Fabrics, Current_Fabric_Design, "the pouch covering has no fabric for design")) {
        if (Cutting_Fabric) Cutting_Fabric->sprite = *s;
        if (Drag_Fabric) Drag_Fabric->sprite = *s;
    }
}

void Fabrics::ChangePouchFabric() {
    const Case* c = entry(allCases, Current_Case, "the pouch covering has no pictures for case shape");
    const Sprite* look =
        c ? entry(c->_sprites, Current_Fabric_Design, "the pouch covering has no picture for design")
          : nullptr;
    Image* pouch = entry(Pouch, Current_Case, "the pouch covering has no pouch for case shape");
    // If the look or the pouch is missing, the pouch keeps its picture and the covering is still
    // hidden.
    if (look && pouch) pouch->sprite = *look;
    object().setShown(false);
}

} // namespace pp
