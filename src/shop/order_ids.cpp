#include "shop/order_ids.h"

#include "platform/log.h"
#include "shop/order_values.h"

#include <string>

namespace pp {

namespace {
// Puts list[i] in the slot at its natural size. A list too short for the order leaves the slot as
// it was and says so, rather than reading past the list.
void show(Image* slot, const std::vector<Sprite>& list, int i, const char* what) {
    if (!slot) return;
    if (i < 0 || static_cast<size_t>(i) >= list.size()) {
        Log::error(std::string("the order card has no ") + what + " picture " + std::to_string(i));
        return;
    }
    slot->sprite = list[static_cast<size_t>(i)];
    slot->setNativeSize();
}
} // namespace

void OrderIds::onEnable() {
    const Order_Values* order = Order_Values::instance;
    if (!order) return;
    if (order->_pouch >= 0 && static_cast<size_t>(order->_pouch) < Pouchs.size())
        show(Pouch, Pouchs[static_cast<size_t>(order->_pouch)].Pouch, order->_pouch_bg, "pouch");
    else
        Log::error("the order card has no pictures for pouch kind " + std::to_string(order->_pouch));
    show(Diamond, diamond_Sprites, order->_diamond, "diamond");
    show(Sticker, sticker_Sprites, order->_sticker, "sticker");
    show(Keychain, keychain_Sprites, order->_keychain, "keychain");
}

} // namespace pp
