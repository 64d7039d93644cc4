#pragma once
// The cutter's blade: while the cutter is docked, every dot ("Dot" tag) it meets is cut once
// (tinted, stretched into a slit, no longer met); 98 cut dots end the cut.
#include "platform/component.h"
#include "platform/trigger_handler.h"

namespace pp {

class Texture_Cutter : public Component, public TriggerHandler {
public:
    static constexpr int dotsToCut = 98;

    Color color{1, 1, 1, 1}; // a cut dot's tint
    int counter = 0;

    void onTriggerEnter(const Contact& c) override;
};

} // namespace pp
