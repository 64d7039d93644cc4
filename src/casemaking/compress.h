#pragma once
// The compressor. First press (i 0): it moves down and presses: after 1 s its particles play and
// the bar fills at 0.1 per second; when full the liquid is gone, the pressed pouch shows and the
// line moves to step 2. Second press (i 1): it lifts, the particles and the machine loop stop,
// step 3.
#include "platform/component.h"

namespace pp {

class ParticleEmitter;

class Compress : public Component {
public:
    static constexpr float fillPerSecond = 0.1f;

    ParticleEmitter* Particle = nullptr; // plays while the press works
    Object* Liquid = nullptr;            // removed when pressing ends
    Object* Bar = nullptr;               // child 0 is the fill picture
    Object* Pouch = nullptr;             // hidden until pressing ends
    Object* Hand = nullptr;
    int i = 0; // 0 ready to press down, 1 ready to lift

    void CompressWorking();
    // The machine loop on the tool-sound channel (from the compressor's animation).
    void CompressSound();
    void NextWorking(int step);
    void DestroyLiquid();

protected:
    void awake() override;

private:
    Routine press();
};

} // namespace pp
