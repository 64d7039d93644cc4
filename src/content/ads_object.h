#pragma once
// The advertising object of the first scene: the ad controller and the interstitial pacing object
// with its "Break time" overlay, configured from content/config.
//
//   Ads                    hidden; the splash shows it when its bar is full
//     AdCalls              the ad controller
//     interstitialManager  the pacing object
//       canvasObject       the overlay (hidden)
//       adsObject          the interstitial trigger (hidden)
//
// Both components register at their first active frame and from then on live across scenes. The
// whole tree moves to the kept objects with its root, so Ads must be a root of its scene (not under
// a canvas), or everything above it would be kept with it.
#include "platform/scene.h"

namespace pp {

Object* buildAdsObject(Scene& scene);

} // namespace pp
