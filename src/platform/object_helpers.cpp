/*
 * Looks up a component on an object by type and passes one setting or question on to it.
 */
#include "platform/object_helpers.h"

#include "platform/button.h"
#include "platform/graphic.h"
#include "platform/preset_animation.h"

namespace pp {

void restartClip(Object* o, std::string_view id) {
    if (!o) return;
    for (const auto& c : o->components())
        if (auto* anim = dynamic_cast<PresetAnimation*>(c.get())) anim->restart(id);
}

void setButtonInteractable(Object* o, bool on) {
    if (Button* b = o ? o->get<Button>() : nullptr) b->setInteractable(on);
}

// False can mean a button that is not interactable or no button at all; callers cannot tell which.
bool buttonInteractable(const Object* o) {
    const Button* b = o ? o->get<Button>() : nullptr;
    return b && b->interactable();
}

void setHitTest(Object* o, bool on) {
    if (Graphic* g = o ? o->get<Graphic>() : nullptr) g->raycastTarget = on;
}

} // namespace pp
