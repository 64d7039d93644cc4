#include "casemaking/liquid_pot.h"

#include "casemaking/case_making.h"
#include "platform/object_helpers.h"

namespace pp {

void LiquidPot::PotButton() {
    // A second pour would set step 1 again after the press has moved the line on.
    if (!buttonInteractable(&object())) return;
    setButtonInteractable(&object(), false);
    restartClip(&object(), "Rot");
    if (Hand) Hand->setShown(false);
}

void LiquidPot::Out() {
    if (CaseMaking* line = CaseMaking::Instance) {
        line->i = PressStep::Press;
        line->CaseMakeNext();
    }
}

} // namespace pp
