#pragma once
// The blade of the pouch covering's cutter: every contact with a dot ("Dot") marks it and counts,
// the same dot again included; the 99th ends the cut, a second later the cutter closes and two
// more seconds later the pouch takes the fabric.
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/trigger_handler.h"

namespace pp {

class CutFabric : public Component, public TriggerHandler {
public:
    static constexpr int contactsToCut = 99;

    int i = 0;
    Color Collor{1, 1, 1, 1}; // a cut dot's tint

    void onTriggerEnter(const Contact& c) override;

protected:
    void start() override;

private:
    Routine finish();
};

} // namespace pp
