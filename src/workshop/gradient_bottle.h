#pragma once
// The gradient bottle: held, it sprays (its sound and particles); resting on the gradient picture
// over the case ("Gradient") it fades the picture in at 0.2 a second of overlap, pressed or not,
// and at 0.98 the gradient becomes the case's look and the bottle closes until the next choice.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/trigger_handler.h"

namespace pp {

class ParticleEmitter;

class GradientBottle : public Component,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public TriggerHandler {
public:
    Object* Bottom = nullptr; // the bottom bar ("Open", "Close")
    ParticleEmitter* Particles = nullptr;

    void onPointerDown(PointerEvent&) override;
    void onPointerUp(PointerEvent&) override { letGo(); }
    void onTriggerStay(const Contact& c, double stepLength) override;

protected:
    void onDisable() override { letGo(); }

private:
    void letGo();
    bool held_ = false;
};

} // namespace pp
