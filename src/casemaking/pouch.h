#pragma once
// The made case, pressed last: particles and two sounds, 0.2 s, the press and the pouch's place
// leave ("Out") and the finished case shows, 2 s, then the scene moves on. One press only. The
// sequence runs on the scene root, because "Out" takes this picture away with its place.
#include "platform/component.h"

namespace pp {

class ParticleEmitter;

class Pouch : public Component {
public:
    ParticleEmitter* Particles = nullptr;
    Object* pouchPlace = nullptr; // "Out"
    Object* Compresser = nullptr; // "Out"
    Object* Case = nullptr;       // shown at the end
    Object* Hand = nullptr;

    void ButtonClick();

protected:
    void awake() override;

private:
    Routine finish();
};

} // namespace pp
