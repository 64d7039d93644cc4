#pragma once
// The "Break time" overlay shown before an interstitial: a plum-tinted cover over the whole screen
// that takes every touch, with a cream card, the resting pouch, a twinkling sparkle and a row of
// waiting sparkles. Its animations run on real time, so they move while game time stands still.
#include "platform/scene.h"

namespace pp {

// Above the game and below the ad network's banner and ads.
inline constexpr int breakOverlaySortOrder = 29000;

// Builds the overlay, hidden, under parent (null for a scene root) and returns its root, a canvas
// of its own named "BreakOverlay" covering the reference canvas.
Object* buildBreakOverlay(Scene& scene, Object* parent);

} // namespace pp
