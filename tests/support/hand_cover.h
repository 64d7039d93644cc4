#pragma once
// Whether a hint's hand lies over a button it does not point at, shared by the tests of hints.
// The hand's picture is read through the engine's picture reader (set it as a headless run does).
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/image.h"

#include <string>
#include <vector>

namespace pp::test {

inline bool holds(const Object& o, Vec2 world) {
    Vec2 p = o.worldMatrix().inverse().apply(world);
    Rect r = o.localRect();
    return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.top();
}

// The shown buttons of the running scene whose rect holds a drawn pixel of the hand (every 8th
// pixel looked at), other than the one its fingertip, its position, rests on.
inline std::vector<std::string> buttonsUnderHand(Harness& h, const Image& hand) {
    const Object& o = hand.object();
    const PixelImage* pixels = h.engine().picturePixels(hand.sprite.texture);
    if (!pixels || pixels->empty()) return {"(the hand's pixels could not be read)"};
    std::vector<Button*> buttons;
    h.scenes().active()->findAllOfType(buttons);
    const Vec2 tip = o.position().xy();
    const Rect r = o.localRect();
    std::vector<std::string> under;
    for (const Button* b : buttons) {
        const Object& bo = b->object();
        if (!bo.shownInHierarchy() || holds(bo, tip)) continue;
        bool hit = false;
        for (int y = 4; y < pixels->height && !hit; y += 8)
            for (int x = 4; x < pixels->width && !hit; x += 8) {
                if (pixels->pixel(x, y).a < 128) continue;
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels->width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels->height);
                hit = holds(bo, o.transformPoint({r.x + u * r.w, r.top() - v * r.h}));
            }
        if (hit) under.push_back(bo.path());
    }
    return under;
}

} // namespace pp::test
