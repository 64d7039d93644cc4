/*
 * Wraps the platform's node builders for the line's stations: pictures, buttons, bars, hands,
 * emitters and outlines. The builders take a parent node, add to it and return the part the caller
 * goes on to wire. Hands and bars start hidden, and the particle recipes are plain values that
 * particles() puts on a node.
 */
#include "content/casemaking/line_art.h"

#include "casemaking/drag_hint.h"
#include "content/config.h"
#include "platform/asset_catalog.h"

#include <cmath>

namespace pp::making {

Node picture(Node parent, std::string name, std::string_view file, float w, float h) {
    return parent.image(std::move(name), sprite(file)).size(w, h).raycast(false);
}

void plainButton(Node n) {
    if (auto* b = n.get<Button>()) b->disabledColor = Color::white();
}

Node pressablePicture(Node parent, std::string name, std::string_view file, float w, float h) {
    Node n = parent.button(std::move(name), sprite(file)).size(w, h);
    plainButton(n);
    return n;
}

PresetAnimation* anim(Node n) {
    return n.add<PresetAnimation>();
}

Image* fillBar(Node parent, std::string name, std::string_view frame, std::string_view fill, float y) {
    Node bar = picture(parent, std::move(name), frame, 620, 120).at(0, y).hidden();
    // The fill is a direct child of the frame: buildCompressor reaches the frame as the fill's
    // parent, so nothing may be put between them.
    auto* image = picture(bar, "Fill", fill, 490, 40).at(47, 0).get<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0;
    return image;
}

Node hintLayer(Node panel) {
    Node hints = panel.canvas("Hints", config::line::hintLayer);
    hints.stretch();
    return hints;
}

namespace {
// The hand picture with its fingertip as its position.
Node hand(Node parent, std::string name, float turn) {
    // The pivot counts from the bottom left, hence the 1 - for y: the fingertip is 66 pixels from
    // the left and 16 from the top of a 200 x 240 picture.
    return parent.image(std::move(name), sprite("hand_hint"))
        .pivot(66.0f / 200, 1 - 16.0f / 240)
        .rotation(turn)
        .raycast(false)
        .hidden();
}
} // namespace

Object* hint(Node parent, std::string name, float x, float y, float turn) {
    Node hand = making::hand(parent, std::move(name), turn).at(x, y);
    // The tap draws back along the finger, whichever way the hand is turned (the picture's own
    // finger leans 15 degrees).
    float a = (turn - 15) * 3.14159265f / 180;
    // This is the offset (16, -22) turned by a. At turn 15 it stays (16, -22), right and down; at
    // turn 75 it is about (27, 3). Its length is about 27 at any turn.
    Vec3 back{16 * std::cos(a) + 22 * std::sin(a), 16 * std::sin(a) - 22 * std::cos(a), 0};
    Clip& tap = anim(hand)->add({.id = "Tap", .length = 1.0f, .loop = true});
    // Read after the hand has been placed, since the tap's keys are absolute positions. The first
    // and last keys are equal, so the loop has no jump.
    Vec3 rest = hand->localPosition();
    tap.track("", TrackProperty::LocalPosition).keys = {
        {0, rest + back, Ease::InOutQuad}, {0.5f, rest, Ease::InOutQuad}, {1.0f, rest + back}};
    hand.get<PresetAnimation>()->playOnStart = "Tap";
    return hand;
}

Object* dragHint(Node parent, std::string name, Object* pot, Object* oven, Object* spot) {
    Node h = hand(parent, std::move(name), 15);
    auto* glide = h.add<DragHint>();
    glide->From = pot;
    glide->ToOven = oven;
    glide->ToSpot = spot;
    return h;
}

ParticleEmitter* particles(Node at, ParticleSettings s, std::string_view picture) {
    auto* fx = at.add<ParticleEmitter>();
    fx->settings = std::move(s);
    fx->sprite = sprite(picture);
    return fx;
}

ParticleSettings bubbles() {
    ParticleSettings s;
    s.rateOverTime = 6;
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {0.3f, 0.6f};
    s.startSize = {0.12f, 0.22f};
    s.shape = EmitterShape::Cone;
    // At 6 a second and at most 1.4 seconds of life, about 8 bubbles are alive at once, well under
    // maxParticles.
    s.shapeRadius = 0.5f;
    s.coneAngle = 10;
    s.startColor = config::palette::white;
    s.colorOverLifetime.alphaKeys = {{0, 0.9f}, {1, 0}};
    s.maxParticles = 40;
    return s;
}

ParticleSettings steam() {
    ParticleSettings s;
    s.rateOverTime = 14;
    s.startLifetime = {0.7f, 1.2f};
    s.startSpeed = {0.6f, 1.2f};
    s.startSize = {0.25f, 0.45f};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 1.8f;
    s.coneAngle = 30;
    s.startColor = config::palette::cream;
    s.colorOverLifetime.alphaKeys = {{0, 0.85f}, {1, 0}};
    // Each puff grows from 0.6 to 1.4 of its start size while it fades.
    s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.4f}};
    s.maxParticles = 80;
    return s;
}

ParticleSettings sparkleBurst() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = false;
    s.rateOverTime = 0;
    // With a rate of 0 this burst is the only source, so maxParticles must stay at 28 or more for
    // all of it to appear.
    s.bursts = {{0, 28}};
    s.startLifetime = {0.6f, 1.1f};
    s.startSpeed = {2.0f, 4.0f};
    s.startSize = {0.25f, 0.5f};
    s.startRotation = {0, 90};
    s.rotationSpeed = {-180, 180};
    s.gravityModifier = 0.25f;
    s.shape = EmitterShape::Circle;
    s.shapeRadius = 0.4f;
    s.colorOverLifetime.alphaKeys = {{0, 1}, {0.7f, 1}, {1, 0}};
    s.maxParticles = 40;
    return s;
}

std::vector<Vec2> outline(std::initializer_list<Vec2> pixels, float w, float h) {
    std::vector<Vec2> points;
    // Moves the origin to the centre and turns y upwards: in a 320 x 300 picture {50, 56} becomes
    // (-110, 94). The order of the corners is kept.
    for (Vec2 p : pixels)
        points.push_back({p.x - w / 2, h / 2 - p.y});
    return points;
}

} // namespace pp::making
