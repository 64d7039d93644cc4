/*
 * Builds the pieces of a customer conversation: a box picture, lines of text laid inside it, and
 * an audio source with the component that picks a male or female voice for it. Boxes and lines are
 * made hidden, so the caller has to show them. A looping swell can be put on any node separately.
 */
#include "content/shop/shop_parts.h"

#include "content/config.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/audio_source.h"
#include "platform/preset_animation.h"
#include "shop/male_female.h"

namespace pp::shop {

Node speechBox(Node parent, const char* name, const char* picture, float s, Vec2 at) {
    return parent.image(name, sprite(picture)).scale(s).at(at.x, at.y).raycast(false).hidden();
}

Object* speechLine(Node box, const char* name, const char* text) {
    // The words sit between x 60 and 560, y 50 and 190 of the 620 x 300 box: 30 px above its middle.
    Node line = body(box, name, text).size(500, 140).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 30).hidden();
    return line;
}

void voice(Node box, bool user) {
    auto* output = box.add<AudioSource>();
    output->bus = Bus::Voices;
    auto* speaks = box.add<maleFemale>();
    speaks->female = sound(config::shop::femaleVoice);
    speaks->male = sound(config::shop::maleVoice);
    speaks->audioObj = output;
    speaks->user = user;
    speaks->customer = !user;
}

// Reuses a PresetAnimation already on the node, though its playOnStart is overwritten. The keys
// set the scale outright, so s must be the node's resting scale; equal first and last keys keep
// the loop seamless.
void pulse(Node n, float s) {
    auto* anim = n->get<PresetAnimation>() ? n->get<PresetAnimation>() : n.add<PresetAnimation>();
    Clip& c = anim->add({.id = "Pulse", .length = 1.2f, .loop = true});
    c.track("", TrackProperty::Scale).keys = {{0, {s, s, 1}, Ease::InOutSine},
                                              {0.6f, {s * 1.06f, s * 1.06f, 1}, Ease::InOutSine},
                                              {1.2f, {s, s, 1}}};
    anim->playOnStart = "Pulse";
}

} // namespace pp::shop
