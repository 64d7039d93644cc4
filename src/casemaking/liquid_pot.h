#pragma once
// The pot of molten liquid on panel 1. A press pours it into the press ("Rot"); the end of the
// pour calls Out, which moves panel 1 to step 1. One pour only: the button goes off at the press.
#include "platform/component.h"

namespace pp {

class LiquidPot : public Component {
public:
    Object* Hand = nullptr;

    void PotButton();
    void Out();
};

} // namespace pp
