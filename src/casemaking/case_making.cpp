/*
 * Turns the step number i into the control to switch on and the hint to reveal. A caller must set
 * i before calling CaseMakeNext, which only reads it; start does the same for step 0, then picks
 * both case pictures by GameManager's CaseSelect. A step outside 0 to 3 changes nothing.
 */
#include "casemaking/case_making.h"

#include "platform/entry.h"
#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"

#include <string>

namespace pp {

namespace {
// The chosen shape's sprite; an index the list does not have shows the first shape (and says so)
// rather than reading past the list.
Sprite shapeSprite(const std::vector<Sprite>& list, int shape, const std::string& what) {
    // The fallback below is list.front(), which needs at least one sprite. With three sprites,
    // shape 5 gives sprite 0; with none, the result is an empty sprite.
    if (list.empty()) return {};
    const Sprite* picture = entry(list, shape, "no " + what + " picture (showing shape 0) for case shape");
    return picture ? *picture : list.front();
}
} // namespace

void CaseMaking::start() {
    i = PressStep::LiquidPot;
    CaseMakeNext();
    int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    if (auto* picture = Case ? Case->get<Image>() : nullptr)
        picture->sprite = shapeSprite(Cases, shape, "finished case");
    if (auto* picture = CaseMake ? CaseMake->get<Image>() : nullptr)
        picture->sprite = shapeSprite(MakeCases, shape, "case being made");
}

void CaseMaking::CaseMakeNext() {
    switch (i) {
    case PressStep::LiquidPot:
        reveal(0);
        break;
    // The compressor switches its button off at each press, so both of its steps must switch it on
    // again. Hints are numbered by station, not by step: steps 1 and 2 share hint 1, and step 3
    // uses hint 2.
    case PressStep::Press:
    case PressStep::Lift:
        setButtonInteractable(Compress, true);
        reveal(1);
        break;
    case PressStep::MadeCase:
        setButtonInteractable(CaseMake, true);
        reveal(2);
        break;
    default:
        break;
    }
}

void CaseMaking::DisableAll() {
    for (Object* hint : Hand)
        if (hint) hint->setShown(false);
}

void CaseMaking::reveal(size_t hint) {
    if (hint < Hand.size() && Hand[hint]) startRoutine(wait(Hand[hint]));
}

// A hint hidden during the half second stays hidden, since the end of the routine enables only its
// picture and does not show the object again.
Routine CaseMaking::wait(Object* hint) {
    hint->setShown(true);
    Graphic* picture = hint->get<Graphic>();
    if (picture) picture->setEnabled(false);
    // Qualified, because the member wait hides the free function of the same name.
    co_await pp::wait(0.5);
    if (picture) picture->setEnabled(true);
}

} // namespace pp
