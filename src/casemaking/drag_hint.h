#pragma once
// The hint of a drag step on panel 0: the hand glides from the pot to where the pot goes, rests
// there a moment and starts again from the pot, so the player sees the move to make rather than a
// tap that does nothing. The target is the step's: the oven at step 2, the drop spot at step 6.
// The hand's position is its fingertip.
#include "platform/component.h"

namespace pp {

class DragHint : public Component {
public:
    static constexpr float glideSeconds = 1.1f, restSeconds = 0.5f;

    Object* From = nullptr;   // the pot
    Object* ToOven = nullptr; // the oven's target (its door)
    Object* ToSpot = nullptr; // the drop spot

    // Where the fingertip is this far into a glide (world units), from the object's centre to the
    // step's target's; past the glide it rests on the target.
    Vec3 tipAt(float seconds) const;

protected:
    void onEnable() override;
    void update() override;

private:
    float t_ = 0;
};

} // namespace pp
