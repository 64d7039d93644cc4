#pragma once
// The paint spray: pressed, it jumps under the finger (its drag handler carries it from there),
// loops the spray sound and lays the chosen paint (its TouchPainter) where the finger goes, with
// its particles; let go, or hidden while held, all of that stops together.
#include "platform/component.h"
#include "platform/input.h"

namespace pp {

class Canvas;
class ParticleEmitter;

class Supray : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    ParticleEmitter* Particle = nullptr;
    Canvas* canvas = nullptr; // the plane the finger's point is taken into

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent&) override { letGo(); }
    // true plays, false stops the spray's particles.
    void Particles(bool val);

protected:
    void awake() override;
    void onDisable() override { letGo(); }

private:
    void letGo();
    bool held_ = false;
};

} // namespace pp
