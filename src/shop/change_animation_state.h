#pragma once
// The mood and walk state of one customer character, in the shop and at the payment: the happy
// or sad face, and whether the character should walk. Its Animator has the flags "Walk" and
// "Idle2" (the second idle pose).
#include "platform/component.h"

namespace pp {

class Animator;

class ChangeAnimationState : public Component {
public:
    Object* Happy = nullptr; // the happy face
    Object* Sad = nullptr;   // the sad face
    bool Walk = false;       // the character should be walking

    // true: the happy face; false: the sad one.
    void Customer_Mood(bool val);
    // Applies Walk to the animator; standing still also runs IdleState.
    void ChangeTransition();
    // In the main menu only: the other idle pose ("Idle2" flips).
    void IdleState();

protected:
    void onEnable() override { Customer_Mood(true); }

private:
    Animator* animator() const;
};

} // namespace pp
