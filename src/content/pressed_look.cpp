/*
 * Compares the button's state with the last one shown on each update, and swaps or moves things
 * only when it changes.
 */
#include "content/pressed_look.h"

#include "platform/button.h"
#include "platform/image.h"

namespace pp {

void PressedLook::update() {
    const Button* button = get<Button>();
    show(button && button->interactable() && button->pressed());
}

void PressedLook::show(bool down) {
    if (down == down_) return;
    down_ = down;
    // Moves are relative: with drop 4, a y of 10 becomes 6, then 10 again. Changing drop while
    // held would leave an offset.
    float dy = down ? -drop : drop;
    auto lower = [dy](Object& o) {
        Vec2 p = o.anchoredPosition();
        o.setAnchoredPosition({p.x, p.y + dy});
    };
    if (pressed.valid()) {
        if (auto* image = get<Image>()) image->sprite = down ? pressed : normal;
        for (Object* child : object().children())
            lower(*child);
    } else {
        lower(object());
    }
}

} // namespace pp
