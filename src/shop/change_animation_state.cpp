/*
 * Turns the mood and the Walk field into shown faces and animator flags; setting Walk alone
 * changes nothing until ChangeTransition runs.
 */
#include "shop/change_animation_state.h"

#include "platform/animator.h"
#include "platform/scene.h"

namespace pp {

Animator* ChangeAnimationState::animator() const {
    return get<Animator>();
}

void ChangeAnimationState::Customer_Mood(bool val) {
    if (Happy) Happy->setShown(val);
    if (Sad) Sad->setShown(!val);
}

void ChangeAnimationState::ChangeTransition() {
    Animator* a = animator();
    if (Walk) {
        if (a) a->setBool("Walk", true);
        return;
    }
    if (a) a->setBool("Walk", false);
    IdleState();
}

void ChangeAnimationState::IdleState() {
    if (scenes().activeName() != "MainMenu") return;
    // Each call flips the pose, so two calls in a row bring back the first one.
    if (Animator* a = animator()) a->setBool("Idle2", !a->getBool("Idle2"));
}

} // namespace pp
