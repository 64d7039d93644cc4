/*
 * Restarts a preset animation on the popup's child at a given index, showing the popup first if
 * asked.
 */
#include "shell/popup_body.h"

#include "platform/object.h"
#include "platform/preset_animation.h"

namespace pp {

bool restartOnBody(Object* popup, std::string_view id, int bodyIndex) {
    if (!popup || bodyIndex < 0 || static_cast<size_t>(bodyIndex) >= popup->children().size()) return false;
    auto* anim = popup->children()[static_cast<size_t>(bodyIndex)]->get<PresetAnimation>();
    return anim && anim->restart(id);
}

void showPopup(Object* popup, std::string_view id, int bodyIndex) {
    if (!popup) return;
    popup->setShown(true);
    // The result is dropped: a popup without that child or animation is still shown.
    restartOnBody(popup, id, bodyIndex);
}

} // namespace pp
