#pragma once
// The cleaner (spray bottle) of the first cleaning stage, dragged over the case: each spot it
// touches is sprayed once and gets a drop; 0.3 s later the next spot shows. The seventh ends the
// stage: the bottle closes and hides, and the towel stage opens.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/trigger_handler.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Level2Cleaner : public Component, public TriggerHandler {
public:
    static constexpr int spots = 7;

    Prefab Drop;            // a picture tagged "WaterDrop" with a trigger shape
    WeakList<Object> Water; // per case shape: the spots ("Water"), marker as child 0, in order
    int i = 0;              // spots sprayed

    void onTriggerEnter(const Contact& c) override;

protected:
    void start() override;
    // What the eight-spot variant (LiquidCleaner) does differently.
    virtual int spotCount() const { return spots; }
    virtual bool sprayAloud() const { return true; }
    virtual Vec3 dropPoint(Vec3 spot) const { return {spot.x + 0.2f, spot.y, 0}; }
    virtual float dropScale() const { return 0.5f; }
    // After the last spot: the bottle closes and hides, and the towel stage opens.
    virtual Routine finish();

private:
    Routine EnableImage();
    bool ending_ = false;
};

} // namespace pp
