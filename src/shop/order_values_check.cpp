/*
 * Copies the option's number into one field of the shared order, picked by the control's flag. A
 * press goes through write first and then, on a sticker control, asks for the pause once.
 */
#include "shop/order_values_check.h"

#include "ads/interstitial_manager.h"
#include "shop/order_values.h"

namespace pp {

void Order_values_Check::Click(int item_Id) {
    write(item_Id);
    if (sticker && !oneTime) {
        // The interstitial pause point without a panel; play goes on without the pacing object.
        if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
        oneTime = true;
    }
}

void Order_values_Check::write(int item_Id) {
    Order_Values* order = Order_Values::instance;
    if (!order) return;
    // The flags are tested in this order, so the first one set decides the field.
    if (pouch_no) {
        order->pouch_No = item_Id;
    } else if (pouch_Bg) {
        order->pouch_Bg = item_Id;
    } else if (diamond) {
        order->pouch_Diamond = item_Id;
    } else if (sticker) {
        order->pouch_Sticker = item_Id;
    } else if (keychain) {
        order->pouch_Keychain = item_Id;
    }
}

} // namespace pp
