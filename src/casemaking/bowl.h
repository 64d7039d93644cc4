#pragma once
// The bowl of material. A press tips it over the pot ("RotateIn") and switches its button off;
// the tipping clip calls Pour at the moment the bowl is over the pot, which lets the pieces
// (children tagged "Material", held still until then) fall under gravity. "RotateOut" tips it back.
#include "platform/component.h"

namespace pp {

class Bowl : public Component {
public:
    void ClickBowl();
    // Lets the resting pieces fall: they leave the bowl for its parent, keeping where they are,
    // and become dynamic; the pot is told which pieces to expect.
    void Pour();

private:
    bool poured_ = false;
};

} // namespace pp
