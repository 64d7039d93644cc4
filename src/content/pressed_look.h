#pragma once
// How a button shows that it is held. With a pressed twin sprite: the twin shows and the children
// (label, icon) move down with the face. Without one: the object itself moves down (its button
// tints it). Either way it springs back on release.
#include "platform/component.h"
#include "platform/draw_list.h"

namespace pp {

class PressedLook : public Component {
public:
    Sprite normal;
    Sprite pressed; // none: drop the whole object instead
    float drop = 4; // reference pixels

protected:
    void update() override;
    void onDisable() override { show(false); }

private:
    void show(bool down);
    bool down_ = false;
};

} // namespace pp
