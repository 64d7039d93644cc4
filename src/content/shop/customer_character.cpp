#include "content/shop/customer_character.h"

#include "content/config.h"
#include "platform/animator.h"
#include "platform/asset_catalog.h"
#include "shop/change_animation_state.h"

#include <string>

namespace pp::shop {

namespace {
namespace cfg = config::shop;

// Positions on the 360 x 560 frame, centre at (0, 0), y up: the feet at its bottom (-280), the hips
// at -104, the neck at 110; the head is drawn at 0.8 so the crown stays near the frame's top.
constexpr float hipY = -104, legX = 42, bodyY = 0, headY = 110, headScale = 0.8f;

// Holds what a clip does not move where the character stands at rest, so no pose of the clip
// before lingers (a leg mid-stride, a tilted head).
void rest(Clip& c, std::initializer_list<const char*> turns, bool place, bool size) {
    for (const char* part : turns)
        c.track(part, TrackProperty::Rotation).keys = {{0, {0, 0, 0}}};
    if (place) {
        c.track("Body", TrackProperty::LocalPosition).keys = {{0, {0, bodyY, 0}}};
        c.track("Head", TrackProperty::LocalPosition).keys = {{0, {0, headY, 0}}};
    }
    if (size) c.track("Body", TrackProperty::Scale).keys = {{0, {1, 1, 1}}};
}

Clip idle() {
    Clip c{.id = "Idle", .length = 2.4f, .loop = true};
    c.track("Body", TrackProperty::Scale).keys = {
        {0, {1, 1, 1}, Ease::InOutSine}, {1.2f, {1.02f, 1.03f, 1}, Ease::InOutSine}, {2.4f, {1, 1, 1}}};
    c.track("Head", TrackProperty::LocalPosition).keys = {{0, {0, headY, 0}, Ease::InOutSine},
                                                          {1.2f, {0, headY + 6, 0}, Ease::InOutSine},
                                                          {2.4f, {0, headY, 0}}};
    rest(c, {"LegL", "LegR", "Body", "Head"}, false, false);
    c.track("Body", TrackProperty::LocalPosition).keys = {{0, {0, bodyY, 0}}};
    return c;
}

// The second idle: a cheerful head tilt from side to side.
Clip idle2() {
    Clip c{.id = "Idle2", .length = 2.0f, .loop = true};
    c.track("Head", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutSine},
                                                     {0.5f, {7, 0, 0}, Ease::InOutSine},
                                                     {1.0f, {0, 0, 0}, Ease::InOutSine},
                                                     {1.5f, {-7, 0, 0}, Ease::InOutSine},
                                                     {2.0f, {0, 0, 0}}};
    c.track("Body", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutSine},
                                                     {0.5f, {2, 0, 0}, Ease::InOutSine},
                                                     {1.5f, {-2, 0, 0}, Ease::InOutSine},
                                                     {2.0f, {0, 0, 0}}};
    rest(c, {"LegL", "LegR"}, true, true);
    return c;
}

// Two strides: the legs swing in turn while the body bobs on each step.
Clip walk() {
    const float s = cfg::stepSeconds;
    Clip c{.id = "Walk", .length = 2 * s, .loop = true};
    c.track("LegL", TrackProperty::Rotation).keys = {
        {0, {18, 0, 0}, Ease::InOutSine}, {s, {-18, 0, 0}, Ease::InOutSine}, {2 * s, {18, 0, 0}}};
    c.track("LegR", TrackProperty::Rotation).keys = {
        {0, {-18, 0, 0}, Ease::InOutSine}, {s, {18, 0, 0}, Ease::InOutSine}, {2 * s, {-18, 0, 0}}};
    for (const char* part : {"Body", "Head"}) {
        const float y = std::string(part) == "Body" ? bodyY : headY;
        c.track(part, TrackProperty::LocalPosition).keys = {{0, {0, y, 0}, Ease::OutQuad},
                                                            {s / 2, {0, y + 10, 0}, Ease::InQuad},
                                                            {s, {0, y, 0}, Ease::OutQuad},
                                                            {1.5f * s, {0, y + 10, 0}, Ease::InQuad},
                                                            {2 * s, {0, y, 0}}};
    }
    rest(c, {"Body", "Head"}, false, true);
    return c;
}
} // namespace

Node customerCharacter(Node parent, int k) {
    const std::string n = std::to_string(k);
    Node c = parent.child("Customer" + n).size(360, 560).hidden();
    // Each leg turns about its hip: the hip is at (40, 14) of the 80 x 190 picture.
    for (const auto& [name, x] : {std::pair{"LegL", -legX}, std::pair{"LegR", legX}})
        c.image(name, sprite("shop_leg_" + n)).pivot(0.5f, 1 - 14.0f / 190).at(x, hipY).raycast(false);
    c.image("Body", sprite("shop_body_" + n)).at(0, bodyY).raycast(false);
    // The head turns about its neck (120, 226 of 240 x 260).
    Node head = c.image("Head", sprite("shop_head_" + n))
                    .pivot(0.5f, 1 - 226.0f / 260)
                    .at(0, headY)
                    .scale(headScale)
                    .raycast(false);
    // The face centres on (120, 150) of the head, 20 px below its middle.
    Node happy = head.image("Happy", sprite("shop_face_happy")).at(0, -20).raycast(false);
    Node sad = head.image("Sad", sprite("shop_face_sad")).at(0, -20).raycast(false).hidden();
    auto* mood = c.add<ChangeAnimationState>();
    mood->Happy = happy;
    mood->Sad = sad;
    auto* animator = c.add<Animator>();
    animator->addState("Idle", idle());
    animator->addState("Idle2", idle2());
    animator->addState("Walk", walk());
    animator->transitions = {{.from = "", .to = "Walk", .conditions = {{"Walk", true}}},
                             {.from = "", .to = "Idle2", .conditions = {{"Walk", false}, {"Idle2", true}}},
                             {.from = "", .to = "Idle", .conditions = {{"Walk", false}, {"Idle2", false}}}};
    return c;
}

} // namespace pp::shop
