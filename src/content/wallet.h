#pragma once
// The coin counter chip and the scene's wallet with its flying coins.
//
//   std::vector<Object*> counters{coinCounter(panel, {330, 830})};
//   addWallet(canvas, counters); // last, so the coins fly over everything
#include <vector>

#include "platform/ui_builder.h"

namespace pp {

class CoinAnim;

// A cream chip with a coin and the balance (its first child, "Count"), centred on at. The chip's
// pivot is its coin, where flying coins land.
Object* coinCounter(const Node& parent, Vec2 at);
// The wallet: a full-canvas layer that carries the pool of coins and the coin sound.
CoinAnim* addWallet(const Node& canvas, std::vector<Object*> counters);

} // namespace pp
