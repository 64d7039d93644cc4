/*
 * Gives a popup body clips that scale and fade the body itself, while the separate popup object is
 * hidden only once a closing clip ends.
 */
#include "content/popup_animations.h"

#include "platform/canvas_group.h"
#include "platform/preset_animation.h"

namespace pp {

void addPopupAnimations(Node body, Object* popup) {
    if (!body.get<CanvasGroup>()) body.add<CanvasGroup>();
    auto* anim = body.add<PresetAnimation>();
    Clip& open = anim->add({"Open", 0.32f, false, false, {}, {}});
    open.track("", TrackProperty::Scale).keys = {{0, {0.6f, 0.6f, 1}, Ease::OutBack}, {0.32f, {1, 1, 1}}};
    // Opacity is full at 0.16 s, halfway through the clip, so the overshoot of OutBack shows on an
    // opaque body.
    open.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::OutQuad}, {0.16f, {1, 0, 0}}};
    for (const char* id : {"Close", "Back"}) {
        Clip& close = anim->add({id, 0.2f, false, false, {}, {}});
        close.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InQuad}, {0.2f, {0.7f, 0.7f, 1}}};
        close.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}, Ease::InQuad}, {0.2f, {0, 0, 0}}};
        close.atEnd([popup] { popup->setShown(false); });
    }
}

} // namespace pp
