/*
 * Checks a pick against the current order: onEnable copies the ordered number for the panel's kind
 * into id, and selectButton compares the pressed option with it and sets the marks and the Next
 * control to match.
 */
#include "shop/find_the_right_one.h"

#include "platform/entry.h"
#include "shell/sound_manager.h"
#include "shop/order_values.h"

#include <string>

namespace pp {

namespace {
void setShown(const std::vector<Object*>& marks, int i, bool shown) {
    if (i >= 0 && static_cast<size_t>(i) < marks.size() && marks[static_cast<size_t>(i)])
        marks[static_cast<size_t>(i)]->setShown(shown);
}
} // namespace

void findTheRightOne::onEnable() {
    const Order_Values* order = Order_Values::instance;
    if (!order) return;
    // The flags are tested in this order and the first one set wins; with none set, id keeps its
    // value.
    if (pouch)
        id = order->_pouch;
    else if (textures)
        id = order->_pouch_bg;
    else if (diamonds)
        id = order->_diamond;
    else if (keychains)
        id = order->_keychain;
    else if (stickers)
        id = order->_sticker;
}

void findTheRightOne::selectButton(int num) {
    for (size_t i = 0; i < selectImage.size(); ++i) {
        setShown(selectImage, static_cast<int>(i), false);
        setShown(wrongImage, static_cast<int>(i), false);
    }
    // The returned entry is not used: the call is there to report an option without a mark, since
    // setShown skips such an index silently.
    entry(selectImage, num, "the selection panel has no marks for option");
    if (num == id) {
        setShown(selectImage, num, true);
        setShown(wrongImage, num, false);
        if (nextBtn) nextBtn->setShown(true);
    } else {
        setShown(selectImage, num, false);
        setShown(wrongImage, num, true);
        if (nextBtn) nextBtn->setShown(false);
    }
    playSfx(Sfx::Click);
}

} // namespace pp
