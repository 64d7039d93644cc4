#include "content/workshop/patterns_page.h"

#include "content/casemaking/line_art.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/masked_pictures.h"

#include <string>
#include <vector>

namespace pp::workshop {

namespace {
constexpr float side = 400; // the raw case, which every pattern lies exactly over
constexpr float slot = 200; // item buttons apart, as on every page

std::string numbered(const char* stem, int k) {
    return stem + std::to_string(k);
}

// Each pattern's own entry ("Show"): pop, sweep, twirl, rain, bloom and shine, by item index.
void entryClip(Node pattern, int i) {
    Clip& c = making::anim(pattern)->add({.id = "Show", .length = 0.6f});
    // A track is made only when set: each reference to one lives only for its own assignment.
    auto keys = [&c](TrackProperty p) -> std::vector<Keyframe>& { return c.track("", p).keys; };
    switch (i) {
    case 0: // pop
        keys(TrackProperty::Scale) = {{0, {0.2f, 0.2f, 1}, Ease::OutBack},
                                      {0.35f, {1.08f, 1.08f, 1}, Ease::InOutSine},
                                      {0.6f, {1, 1, 1}}};
        keys(TrackProperty::Alpha) = {{0, {0, 0, 0}}, {0.15f, {1, 0, 0}}};
        break;
    case 1: // sweep in from the left
        keys(TrackProperty::LocalPosition) = {{0, {-260, 0, 0}, Ease::OutQuad}, {0.6f, {0, 0, 0}}};
        keys(TrackProperty::Alpha) = {{0, {0, 0, 0}}, {0.4f, {1, 0, 0}}};
        break;
    case 2: // twirl
        keys(TrackProperty::Rotation) = {{0, {-180, 0, 0}, Ease::OutQuad}, {0.6f, {0, 0, 0}}};
        keys(TrackProperty::Scale) = {{0, {0.4f, 0.4f, 1}, Ease::OutQuad}, {0.6f, {1, 1, 1}}};
        keys(TrackProperty::Alpha) = {{0, {0, 0, 0}}, {0.3f, {1, 0, 0}}};
        break;
    case 3: // rain down from above
        keys(TrackProperty::LocalPosition) = {
            {0, {0, 220, 0}, Ease::InQuad}, {0.45f, {0, -12, 0}, Ease::OutQuad}, {0.6f, {0, 0, 0}}};
        keys(TrackProperty::Alpha) = {{0, {0, 0, 0}}, {0.3f, {1, 0, 0}}};
        break;
    case 4: // bloom out of the middle
        keys(TrackProperty::Scale) = {{0, {0, 0, 1}, Ease::OutBack}, {0.6f, {1, 1, 1}}};
        keys(TrackProperty::Rotation) = {{0, {40, 0, 0}, Ease::OutQuad}, {0.6f, {0, 0, 0}}};
        break;
    default: // shine: a soft swell and a flicker
        keys(TrackProperty::Scale) = {{0, {1.15f, 1.15f, 1}, Ease::OutQuad}, {0.6f, {1, 1, 1}}};
        keys(TrackProperty::Alpha) = {
            {0, {0, 0, 0}}, {0.2f, {1, 0, 0}}, {0.3f, {0.6f, 0, 0}}, {0.45f, {1, 0, 0}}};
        break;
    }
}
} // namespace

Patterns* buildPatternsPage(Node pages, const CaseParts& cases) {
    Node page = barPage(pages, "Patterns").size(slot * Patterns::patterns, 240);
    auto* station = page.add<Patterns>();
    station->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    for (int i = 0; i < Patterns::patterns; ++i) {
        Node b = itemButton(page, "Button", "ws_item_frame", numbered("ws_icon_pattern_", i), 110)
                     .at(-slot * (Patterns::patterns - 1) / 2 + slot * static_cast<float>(i), 0);
        b.onClick([station, i] { station->EnablePattern(i); });
        station->Buttons.push_back(b);
    }
    auto* pictures = page.add<MaskedPictures>();
    for (int k = 0; k < static_cast<int>(cases.cases.size()); ++k) {
        Object* c = cases.cases[static_cast<size_t>(k)];
        Node holder = Node(c->scene(), c).child("Pattern").size(side, side);
        const Sprite mask = sprite(numbered("line_case_", k));
        for (int i = 0; i < Patterns::patterns; ++i) {
            Node p = holder
                         .image(numbered("Pattern", i),
                                pictures->compose(sprite(numbered("ws_pattern_", i)), mask))
                         .size(side, side)
                         .raycast(false)
                         .hidden();
            entryClip(p, i);
        }
        station->Pattern.push_back(holder);
    }
    return station;
}

} // namespace pp::workshop
