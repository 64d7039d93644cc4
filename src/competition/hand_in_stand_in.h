#pragma once
// The contest's hand-in until the match clock exists (Timer): Done calls HandIn. Nothing decorated
// yet is refused with a note and the workshop stays usable; otherwise the work is taken (Done
// locked, the frame closed, GameManager's Done set) and a card says contests are on their way.
#include "platform/component.h"

namespace pp {

class HandInStandIn : public Component {
public:
    Object* Result = nullptr; // the card shown for an accepted hand-in

    void HandIn();
    // The card's "Main menu": clears GameManager's Done and goes home at once.
    void MainMenu();
};

} // namespace pp
