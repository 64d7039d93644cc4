#include "content/break_overlay.h"

#include "content/config.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/canvas.h"
#include "platform/preset_animation.h"
#include "platform/screen.h"
#include "platform/ui_builder.h"

namespace pp {

namespace {
using config::palette::inkDim;
using config::palette::inkSoft;

// A looping clip on real time, played from the first time its object is shown.
Clip& loop(Node n, std::string id, float length) {
    auto* anim = n.add<PresetAnimation>();
    anim->playOnStart = id;
    Clip& c = anim->add({.id = std::move(id), .length = length, .loop = true, .realtime = true});
    return c;
}

Vec3 uniform(float s) {
    return {s, s, 1};
}
} // namespace

Object* buildBreakOverlay(Scene& scene, Object* parent) {
    Node root(scene, scene.createUi("BreakOverlay", parent));
    auto* canvas = root.add<Canvas>();
    canvas->sortOrder = breakOverlaySortOrder;
    canvas->overrideSorting = true;
    if (parent && parent->isUi()) {
        root.stretch();
    } else {
        // On world units like a root canvas, as large as any window shows, so it covers them all.
        root.size(Screen::widestWidth, Screen::tallestHeight).scale(1.0f / Screen::pixelsPerUnit);
    }

    // The cover takes every touch, so nothing of the game is pressed while the break lasts.
    root.image("Backdrop").stretch().color(inkDim);

    // Card-local positions follow popup.svg (860 x 900, title centre (430, 92), content area
    // x 90..770, y 200..800).
    Node card = root.image("Card", sprite("popup")).at(0, 40).raycast(false);
    heading(card, "Title", "Break time").anchors({0.5f, 0.5f}, {0.5f, 0.5f}).size(440, 100).at(0, 358);

    // The pouch breathes slowly about its feet; its pivot sits on the shadow line of the picture.
    constexpr float pouchScale = 1.3f;
    Node pouch = card.image("Pouch", sprite("break_pouch"))
                     .size(360 * pouchScale, 320 * pouchScale)
                     .pivot(0.5f, 0.1f)
                     .at(0, 70 - 0.4f * 320 * pouchScale);
    pouch.raycast(false);
    Clip& rest = loop(pouch, "Rest", 2.4f);
    rest.track("", TrackProperty::Scale).keys = {
        {0, uniform(1), Ease::InOutSine}, {1.2f, {1.03f, 0.97f, 1}, Ease::InOutSine}, {2.4f, uniform(1)}};

    // The big sparkle the picture leaves out (its (322, 64)), twinkling beside the steam.
    Node sparkle = card.image("Sparkle", sprite("sparkle"))
                       .size(110, 110)
                       .at(142 * pouchScale, 70 + 96 * pouchScale)
                       .raycast(false);
    Clip& twinkle = loop(sparkle, "Twinkle", 1.6f);
    twinkle.track("", TrackProperty::Scale).keys = {
        {0, uniform(0.7f), Ease::InOutSine}, {0.8f, uniform(1.1f), Ease::InOutSine}, {1.6f, uniform(0.7f)}};
    twinkle.track("", TrackProperty::Rotation).keys = {
        {0, {0, 0, 0}, Ease::InOutSine}, {0.8f, {15, 0, 0}, Ease::InOutSine}, {1.6f, {0, 0, 0}}};

    body(card, "Message", "Stretch your fingers!")
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .size(680, 64)
        .at(0, -178);
    body(card, "Caption", "We'll be right back.")
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .size(680, 48)
        .at(0, -234)
        .fontSize(config::type::caption)
        .color(inkSoft);

    // Three small sparkles that swell one after another while the break lasts.
    Node dots = card.child("Dots").at(0, -308).size(200, 48);
    Clip& waiting = loop(dots, "Wait", 1.2f);
    for (int i = 0; i < 3; ++i) {
        std::string name = "Dot" + std::to_string(i + 1);
        dots.image(name, sprite("sparkle"))
            .size(44, 44)
            .at(-64.0f + 64.0f * static_cast<float>(i), 0)
            .scale(0.6f)
            .raycast(false);
        float peak = 0.3f + 0.3f * static_cast<float>(i);
        waiting.track(name, TrackProperty::Scale).keys = {{peak - 0.3f, uniform(0.6f), Ease::InOutSine},
                                                          {peak, uniform(1), Ease::InOutSine},
                                                          {peak + 0.3f, uniform(0.6f)}};
    }

    root.hidden();
    return root;
}

} // namespace pp
