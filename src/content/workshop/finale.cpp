#include "content/workshop/finale.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/workshop_art.h"
#include "platform/edge_fade.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

// The glow creeping in from the window's edges: white, 95 % at an edge and gone 260 px in at the
// sides, 300 px in at the top and bottom. Nothing lies on the banner's strip, so the bottom glow
// starts at the strip's top at the strength it has there.
void edgeGlow(Node capture) {
    constexpr float side = 260, topAndBottom = 300, strip = config::bannerStrip;
    auto glow = [&](const char* name, EdgeFade::Edge from, float start) {
        Node n = capture.child(name);
        auto* g = n.add<EdgeFade>();
        g->color = config::palette::white;
        g->color.a = 0.95f;
        g->from = from;
        g->start = start;
        g->raycastTarget = false;
        return n;
    };
    glow("GlowLeft", EdgeFade::Edge::Left, 1)
        .anchors({0, 0}, {0, 1})
        .pivot(0, 0)
        .at(0, strip)
        .size(side, -strip);
    glow("GlowRight", EdgeFade::Edge::Right, 1)
        .anchors({1, 0}, {1, 1})
        .pivot(1, 0)
        .at(0, strip)
        .size(side, -strip);
    glow("GlowTop", EdgeFade::Edge::Top, 1).anchors({0, 1}, {1, 1}).pivot(0.5f, 1).size(0, topAndBottom);
    glow("GlowBottom", EdgeFade::Edge::Bottom, 1 - strip / topAndBottom)
        .anchors({0, 0}, {1, 0})
        .pivot(0.5f, 0)
        .at(0, strip)
        .size(0, topAndBottom - strip);
}

// The viewfinder: one corner picture, mirrored for the other three, framing a 580 px box centred
// on the case; its bend's stroke lies 50 px from the picture's centre each way.
void viewfinder(Node capture) {
    constexpr float half = 290, bend = 50;
    const Vec2 c = ws::caseCentre;
    for (Vec2 turn : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
        const float out = half - bend;
        Node corner = making::picture(capture, "Corner", "ws_capture_corner", 128, 128)
                          .at(c.x - turn.x * out, c.y + turn.y * out);
        corner->setLocalScale({turn.x, turn.y, 1});
    }
    // Sparkles off the top-left and bottom-right corners.
    making::picture(capture, "Sparkle", "ws_capture_sparkle", 56, 56).at(c.x - 320, c.y + 320);
    making::picture(capture, "Sparkle", "ws_capture_sparkle_small", 36, 36).at(c.x + 320, c.y - 334);
}
} // namespace

Object* buildCapture(Node parent) {
    // Over the whole window, in small parts: the edge glow holds no texture and the pictures are
    // small, so the layer costs little memory even while it zooms. The clip scales this node, so
    // the parts zoom together about the canvas's centre.
    Node capture = parent.child("Capture").stretch().hidden();
    edgeGlow(capture);
    viewfinder(capture);
    capture.image("Flash").stretch().color(config::palette::white).raycast(false);
    const float t = ws::flashSeconds;
    Clip& shot = making::anim(capture)->add({.id = "Flash", .length = t});
    shot.track("Flash", TrackProperty::Alpha).keys = {{0, {0.95f, 0, 0}, Ease::OutQuad}, {t, {0, 0, 0}}};
    shot.track("", TrackProperty::Scale).keys = {{0, {1.06f, 1.06f, 1}, Ease::OutBack},
                                                 {t * 0.6f, {1, 1, 1}}};
    capture.get<PresetAnimation>()->playOnStart = "Flash";
    return capture;
}

std::vector<ParticleEmitter*> buildConfetti(Node parent) {
    // Two cannons at the case's lower corners aiming up and inwards, and one over its middle.
    struct Cannon {
        Vec2 at;
        float turn;
    };
    const Vec2 c = ws::caseCentre;
    const Cannon cannons[] = {
        {{c.x - 250, c.y - 280}, -22}, {{c.x + 250, c.y - 280}, 22}, {{c.x, c.y + 60}, 0}};
    std::vector<ParticleEmitter*> bursts;
    int k = 0;
    for (const Cannon& cannon : cannons) {
        Node at = parent.child("Confetti").at(cannon.at.x, cannon.at.y).rotation(cannon.turn);
        bursts.push_back(making::particles(at, confetti(), "ws_confetti_" + std::to_string(k++)));
    }
    return bursts;
}

} // namespace pp::workshop
