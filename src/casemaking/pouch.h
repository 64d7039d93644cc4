#pragma once
// The made case, pressed last: particles and two sounds, 0.2 s, the press and the pouch's place
// leave ("Out") and the finished case shows, 2 s, then the scene moves on. One press only. The
// sequence runs on the scene root, because "Out" takes this picture away with its place.
// A shape that a rewarded ad opened for this visit is kept for good when its case is made: the
// press calls rewardDone() of the shape's item, once.
#include "platform/component.h"

#include <vector>

namespace pp {

class ParticleEmitter;
class UnlockItems;

class Pouch : public Component {
public:
    ParticleEmitter* Particles = nullptr;
    Object* pouchPlace = nullptr; // "Out"
    Object* Compresser = nullptr; // "Out"
    Object* Case = nullptr;       // shown at the end
    Object* Hand = nullptr;
    UnlockItems* Unlock = nullptr; // the made shape's item; its id is set from ShapeItems
    std::vector<int> ShapeItems;   // the item id of each case shape, 0 for one never locked

    void ButtonClick();

protected:
    void awake() override;

private:
    Routine finish();
    void keepOpenedShape();
};

} // namespace pp
