#pragma once
// Configured values of the game, in one place.
#include "platform/math.h"

namespace pp::config {

// The palette of docs/art.md.
namespace palette {
inline constexpr Color ink = Color::rgba8(0x5b, 0x3a, 0x55);
inline constexpr Color cream = Color::rgba8(0xff, 0xf6, 0xe9);
inline constexpr Color white = Color::rgba8(0xff, 0xff, 0xff);
inline constexpr Color bubblegum = Color::rgba8(0xff, 0x6f, 0xa3);
inline constexpr Color mintPop = Color::rgba8(0x4f, 0xcb, 0x9c);
inline constexpr Color gold = Color::rgba8(0xff, 0xc2, 0x3d);
inline constexpr Color cherry = Color::rgba8(0xff, 0x5e, 0x6c);
// A one-sprite widget shows its press with this tint (and a 4 px drop).
inline constexpr Color pressedTint = Color::rgba8(0xe6, 0xe6, 0xe6);
} // namespace palette

// The type scale of docs/art.md, in reference pixels.
namespace type {
inline constexpr float title = 96, heading = 64, button = 56, body = 44, caption = 32, numbers = 52;
inline constexpr float titleOutline = 6, headingOutline = 5, buttonOutline = 4;
} // namespace type

// How far a pressed button's face (and its label) moves down, in reference pixels.
inline constexpr float pressDrop = 4;

} // namespace pp::config
