#pragma once
// Pause points of play (the home panel, the start of a workshop, the end of a stage, ...) lead to
// an interstitial through this object, kept across scenes from its first active frame on: a pause
// point shows the "Break time" overlay and, 3 s later, hides it, and hiding adsObject makes its
// interstitialCall ask for the interstitial.
//
// Every pause point starts its own delay, and neither later pause points nor scene changes cancel
// one. The first delay to end hides both objects and so triggers the one request; later ones
// find them hidden already, so a pause point during an overlay does not lengthen it.
//
// Callers test that interstitialManager::instance exists; without it a pause point does nothing.
#include "platform/class_ref.h"
#include "platform/component.h"

namespace pp {

class interstitialManager : public Component {
public:
    static inline ClassRef<interstitialManager> instance;

    Object* canvasObject = nullptr; // the overlay shown during the delay
    Object* adsObject = nullptr;    // carries interstitialCall; shown during the delay

    // Starts a pause point. pausePanel: the delay runs on real time (for pause points reached
    // while game time may stand still); otherwise on game time.
    void showInterstitial_Pause(bool pausePanel);

protected:
    void start() override;

private:
    Routine plainDelay();
    Routine realtimeDelay();
    void endDelay();
};

} // namespace pp
