/*
 * Holds small steps for the cleaning tools, which keep no state of their own: progress lives in
 * the opacity of the pictures and in the left menu's current button.
 */
#include "workshop/cleaning.h"

#include "platform/image.h"
#include "workshop/left_menu_level2.h"

#include <algorithm>

namespace pp {

Object* placeDrop(Engine& engine, const Prefab& drop, Object& spot, Vec3 at, float scale) {
    if (!drop) return nullptr;
    Object* made = engine.spawn(drop, &spot);
    if (!made) return nullptr;
    made->setPosition(at);
    made->setLocalScale({scale, scale, scale});
    return made;
}

bool rubDrop(Image& drop) {
    const float a = drop.color.a;
    // The test comes before the fade: a drop at 0.25 goes to 0.15, then 0.05, and the third rub
    // reports it wiped.
    if (a <= 0.1f) return true;
    drop.color = Color{1, 1, 1, a - 0.1f};
    return false;
}

void fadeDust(Object* dust) {
    if (Image* picture = dust ? dust->get<Image>() : nullptr)
        picture->color = Color{1, 1, 1, std::max(0.0f, picture->color.a - 0.1f)};
}

void nextStage(int next) {
    if (LeftMenuLevel2* menu = LeftMenuLevel2::Instance) {
        menu->CurrentButton = next;
        menu->EnableButton();
    }
}

} // namespace pp
