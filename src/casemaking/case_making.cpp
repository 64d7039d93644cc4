#include "casemaking/case_making.h"

#include <string>

#include "casemaking/line_helpers.h"
#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/log.h"
#include "shell/game_manager.h"

namespace pp {

namespace {
// The chosen shape's sprite; an index the list does not have shows the first shape (and says so)
// rather than reading past the list.
Sprite shapeSprite(const std::vector<Sprite>& list, int shape, const char* what) {
    if (list.empty()) return {};
    if (shape < 0 || static_cast<size_t>(shape) >= list.size()) {
        Log::warning(std::string("no ") + what + " picture for case shape " + std::to_string(shape) + "; showing shape 0");
        return list.front();
    }
    return list[static_cast<size_t>(shape)];
}
} // namespace

void CaseMaking::start() {
    i = 0;
    CaseMakeNext();
    int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    if (auto* picture = Case ? Case->get<Image>() : nullptr) picture->sprite = shapeSprite(Cases, shape, "finished case");
    if (auto* picture = CaseMake ? CaseMake->get<Image>() : nullptr)
        picture->sprite = shapeSprite(MakeCases, shape, "case being made");
}

void CaseMaking::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CaseMaking::CaseMakeNext() {
    switch (i) {
    case 0:
        reveal(0);
        break;
    case 1:
    case 2:
        setButton(Compress, true);
        reveal(1);
        break;
    case 3:
        setButton(CaseMake, true);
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

Routine CaseMaking::wait(Object* hint) {
    hint->setShown(true);
    Graphic* picture = hint->get<Graphic>();
    if (picture) picture->setEnabled(false);
    co_await pp::wait(0.5);
    if (picture) picture->setEnabled(true);
}

} // namespace pp
