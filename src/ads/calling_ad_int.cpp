/*
 * Turns every enable into a pause point whose delay runs on game time.
 */
#include "ads/calling_ad_int.h"

#include "ads/interstitial_manager.h"

namespace pp {

void callingAdInt::onEnable() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

} // namespace pp
