#include "content/workshop/finale.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/workshop_art.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;
} // namespace

Object* buildCapture(Node parent) {
    // The picture is the whole canvas, its viewfinder round the case's place.
    Node capture = making::picture(parent, "Capture", "ws_capture", 1080, 1920).stretch().hidden();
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
