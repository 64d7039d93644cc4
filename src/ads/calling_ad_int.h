#pragma once
// Makes a pause point of any object: each time its object is shown, the interstitial pacing
// object (if there is one) starts a pause point.
#include "platform/component.h"

namespace pp {

class callingAdInt : public Component {
protected:
    void onEnable() override;
};

} // namespace pp
