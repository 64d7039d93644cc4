#pragma once
// The popups of a contest workshop, by the index Popups opens them with: 0 time up (hand in, or a
// video for more seconds), 2 nothing made yet, 3 won and 4 lost (the stakes flow to the winner's
// side; Play again goes back to the bid panel, Main menu home).
#include "platform/ui_builder.h"

#include <vector>

namespace pp {
class Timer;
class Popups;
} // namespace pp

namespace pp::match {

// Popups in index order (1 has none); the win popup's coin counter joins counters.
std::vector<Object*> buildMatchPopups(Node overlay, Timer* timer, Popups* popups,
                                      std::vector<Object*>& counters);

} // namespace pp::match
