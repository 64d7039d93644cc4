/*
 * Tipping and pouring are separate calls: ClickBowl starts the clip and locks the button, and the
 * pieces stay put until Pour runs. Pour hands them over to physics and then to the pot, which it
 * finds through CaseSceneManager.
 */
#include "casemaking/bowl.h"

#include "casemaking/case_scene_manager.h"
#include "casemaking/pot_trigger.h"
#include "platform/object_helpers.h"
#include "platform/rigidbody.h"

#include <vector>

namespace pp {

void Bowl::ClickBowl() {
    restartClip(&object(), "RotateIn");
    setButtonInteractable(&object(), false);
}

void Bowl::Pour() {
    // A second call would find no "Material" children left and tell the pot to expect an empty
    // list.
    if (poured_) return;
    poured_ = true;
    // Collected before the move, because setParent takes pieces out of the child list being
    // walked.
    std::vector<Object*> pieces;
    for (Object* c : object().children())
        if (c->tag == "Material") pieces.push_back(c);
    for (Object* piece : pieces) {
        piece->setParent(object().parent(), true);
        if (auto* body = piece->get<Rigidbody>()) {
            body->type = BodyType::Dynamic;
            body->gravityScale = 1;
            // Held still in the turning bowl until now: they drop, they are not flung.
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
        }
    }
    CaseSceneManager* line = CaseSceneManager::instance;
    if (auto* pot = line && line->Pot ? line->Pot->get<PotTrigger>() : nullptr) pot->Expect(pieces);
}

} // namespace pp
