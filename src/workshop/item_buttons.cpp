/*
 * Reaches a button's frame and icon by their place in the object tree; a null button, one without
 * children or a missing component is passed over silently, so callers need no checks of their own.
 */
#include "workshop/item_buttons.h"

#include "platform/image.h"
#include "platform/object.h"
#include "platform/preset_animation.h"

namespace pp {

namespace {
void tint(Object* o, float opacity) {
    if (Image* picture = o ? o->get<Image>() : nullptr) picture->color = Color{1, 1, 1, opacity};
}
} // namespace

Object* itemIcon(Object* button) {
    if (!button || button->children().empty()) return nullptr;
    return button->children()[0];
}

void setItemOpacity(Object* button, float opacity) {
    tint(button, opacity);
    tint(itemIcon(button), opacity);
}

void setIconAnimation(Object* button, bool running, bool resetScale) {
    Object* icon = itemIcon(button);
    if (!icon) return;
    if (auto* anim = icon->get<PresetAnimation>()) {
        if (running)
            anim->restartAll();
        else
            anim->stop();
    }
    // Done after the stop, so the icon does not stay at a scale its animation had reached midway.
    if (resetScale) icon->setLocalScale({1, 1, 1});
}

void setItemFrame(Object* button, const Sprite& frame) {
    if (Image* picture = button ? button->get<Image>() : nullptr) picture->sprite = frame;
}

} // namespace pp
