#pragma once
// The fabric cutter: dragged onto the cut line ("Dots") it docks at the line's start and its
// cutting run (an Animator state per case shape, "Cut<k>", carrying it along the dots) goes on only
// while a finger rests on it, with the cutter's motor sound. Done ends the cut: the motor stops even
// under a resting finger, half a second later the station puts the fabric on and the cutter leaves.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/trigger_handler.h"

namespace pp {

class Animator;

class Cutter : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public TriggerHandler {
public:
    static inline ClassRef<Cutter> Instance;

    bool Colliderenable = false; // docked: the blade counts dots
    Object* Hand = nullptr;      // the hint to bring the cutter onto the line
    Weak<Object> Boxcollide;     // the cut line docked on (it goes with its case)

    void onTriggerEnter(const Contact& c) override;
    void onPointerEnter(PointerEvent&) override;
    void onPointerExit(PointerEvent&) override;
    // The end of a run: the line takes the cutter again and the cutter stands straight.
    void Rotate();
    void Done();
    bool resting() const { return resting_; }

protected:
    void awake() override;
    void onDisable() override;

private:
    Animator* run() const;
    void motor(bool on);
    Routine done();
    bool resting_ = false;
    bool donePending_ = false;
};

} // namespace pp
