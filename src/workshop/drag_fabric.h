#pragma once
// The fabric picture of the pouch covering: dragged onto the pouch's outline ("CutFabric") it lies
// down there and a second later its cutter (child 1 of the picture's parent) comes in.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/trigger_handler.h"

namespace pp {

class DragFabric : public Component, public TriggerHandler {
public:
    static inline ClassRef<DragFabric> Instance;

    void onTriggerEnter(const Contact& c) override;
    // The cut is over: the picture shows again, closes, and the pouch takes the fabric.
    void CloseCutFabric();
    Object* cutter() const;

protected:
    void awake() override;
    void start() override;

private:
    Routine bringCutter();
};

} // namespace pp
