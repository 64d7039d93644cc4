#include "ads/interstitial_call.h"

#include "ads/ad_calls.h"

namespace pp {

void interstitialCall::onDisable() {
    // Only a hide asks: not a destroy, and not this component being switched off on a shown object.
    if (object().destroyRequested() || object().shownInHierarchy()) return;
    if (AdCalls::instance) AdCalls::instance->ShowInterstitial();
}

} // namespace pp
