#pragma once
// The paint brush: held on the case it brushes the shown shape's scratch coat away (its scratch
// layer erases only while the brush is held), looping the spray's tool sound with its particles;
// it jumps under the finger on press. EndBrush ends its work: it lets go, can no longer be
// dragged, the dryer shows and the brush closes.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Canvas;
class ParticleEmitter;
class ScratchSurface;

class DefaultPaint : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static inline ClassRef<DefaultPaint> Instance;

    ParticleEmitter* Particle = nullptr;
    WeakList<Object> Scratch; // per case shape: child 0 carries the scratch coat
    Object* Dryer = nullptr;
    Canvas* canvas = nullptr; // taken from the brush's drag handler at start

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent&) override { letGo(); }
    // true plays, false stops the brush's particles.
    void Particles(bool val);
    void EndBrush();

protected:
    void awake() override;
    void start() override;
    void onDisable() override { letGo(); }

private:
    ScratchSurface* layer() const;
    void letGo();
    bool held_ = false;
};

} // namespace pp
