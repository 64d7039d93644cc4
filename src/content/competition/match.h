#pragma once
// What makes a workshop a contest ("MultiMode"): the match clock (Timer) with its chip in the top
// row, the scene's popups (Popups, on the root canvas with its scene changer), the versus screen,
// and the workshop's Done as the hand-in.
#include "platform/ui_builder.h"

#include <vector>

namespace pp {
class Timer;
}

namespace pp::match {

struct MatchParts {
    Node canvas;                // the scene's root canvas
    Node root;                  // the workshop
    Node overlay;               // the workshop's popup layer
    Node play;                  // the play area
    Node ui;                    // the bars
    Object* done = nullptr;     // the Done button
    std::vector<Object*> cases; // the case of each shape
};
// The win popup's coin counter joins counters.
Timer* buildMatch(const MatchParts& parts, std::vector<Object*>& counters);

} // namespace pp::match
