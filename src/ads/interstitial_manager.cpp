#include "ads/interstitial_manager.h"

#include "platform/single_instance.h"

namespace pp {

namespace {
constexpr double delaySeconds = 3;
}

void interstitialManager::start() {
    claimSingleInstance(instance, this);
}

void interstitialManager::showInterstitial_Pause(bool pausePanel) {
    if (canvasObject) canvasObject->setShown(true);
    if (adsObject) adsObject->setShown(true);
    startRoutine(pausePanel ? realtimeDelay() : plainDelay());
}

Routine interstitialManager::plainDelay() {
    co_await wait(delaySeconds);
    endDelay();
}

Routine interstitialManager::realtimeDelay() {
    co_await waitRealtime(delaySeconds);
    endDelay();
}

void interstitialManager::endDelay() {
    // Hiding an object that is hidden already runs nothing, so only the first delay to end asks.
    if (canvasObject) canvasObject->setShown(false);
    if (adsObject) adsObject->setShown(false);
}

} // namespace pp
