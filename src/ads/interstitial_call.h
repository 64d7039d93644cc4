#pragma once
// The interstitial trigger on interstitialManager's adsObject: when its object is hidden (the
// end of a pause point's delay), it asks the ad controller for an interstitial, which shows one
// if one is ready.
#include "platform/component.h"

namespace pp {

class interstitialCall : public Component {
protected:
    void onDisable() override;
};

} // namespace pp
