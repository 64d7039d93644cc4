#pragma once
// The recorder on an option control: writes the player's choice of one kind of item (pouch kind,
// background, diamond, sticker or keychain) into the order object. Exactly one flag is set in the
// content; it names the kind the control records. A sticker control asks for an interstitial
// pause the first time it is pressed.
#include "platform/component.h"

namespace pp {

class Order_values_Check : public Component {
public:
    bool pouch_no = false;
    bool pouch_Bg = false;
    bool diamond = false;
    bool sticker = false;
    bool keychain = false;
    bool oneTime = false; // this sticker control has asked for its interstitial

    // Bound to an option control, with the option's number.
    void Click(int item_Id);
    // Writes the choice as Click does, without the sticker's pause (-1: none of this kind).
    void write(int item_Id);
};

} // namespace pp
