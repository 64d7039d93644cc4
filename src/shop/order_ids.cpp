#include "shop/order_ids.h"

#include "platform/entry.h"
#include "shop/order_values.h"

#include <string>

namespace pp {

namespace {
// Puts list[i] in the slot at its natural size. A list too short for the order leaves the slot as
// it was and says so, rather than reading past the list.
void show(Image* slot, const std::vector<Sprite>& list, int i, const std::string& what) {
    if (!slot) return;
    const Sprite* picture = entry(list, i, "the order card has no " + what + " picture");
    if (!picture) return;
    slot->sprite = *picture;
    slot->setNativeSize();
}
} // namespace

void OrderIds::onEnable() {
    const Order_Values* order = Order_Values::instance;
    if (!order || !followsOrder) return;
    showOrder(order->_pouch, order->_pouch_bg, order->_sticker, order->_diamond, order->_keychain);
}

void OrderIds::showOrder(int pouch, int background, int sticker, int diamond, int keychain) {
    if (const auto* kind = entry(Pouchs, pouch, "the order card has no pictures for pouch kind"))
        show(Pouch, kind->Pouch, background, "pouch");
    show(Diamond, diamond_Sprites, diamond, "diamond");
    show(Sticker, sticker_Sprites, sticker, "sticker");
    show(Keychain, keychain_Sprites, keychain, "keychain");
}

} // namespace pp
