#pragma once
// The drop spot for the hot pot beside the oven: switched on from step 6, it takes the pot, which
// stays where it was let go (now under the spot) while its "Out" animation plays.
#include "platform/component.h"
#include "platform/input.h"

namespace pp {

class PotDrop : public Component, public DropHandler {
public:
    void onDrop(PointerEvent& e) override;
};

} // namespace pp
