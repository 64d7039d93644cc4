/*
 * Runs a looping clock and places the hand by it. tipAt works from the current positions and step
 * each time, so the hand follows a pot or target that moves.
 */
#include "casemaking/drag_hint.h"

#include "casemaking/case_scene_manager.h"
#include "platform/easing.h"
#include "platform/time.h"

#include <algorithm>

namespace pp {

namespace {
// A UI object's position is its pivot, which may be off centre, so the middle of its rect is
// converted instead.
Vec3 centre(const Object& o) {
    Vec2 local = o.isUi() ? o.localRect().center() : Vec2{};
    Vec2 world = o.transformPoint(local);
    return {world.x, world.y, o.position().z};
}
} // namespace

Vec3 DragHint::tipAt(float seconds) const {
    CaseSceneManager* line = CaseSceneManager::instance;
    Object* to = line && line->i == OvenStep::PotToSpot ? ToSpot : ToOven;
    if (!From || !to) return object().position();
    // The clamp makes the rest: from 1.1 s to 1.6 s t stays 1. At 0.275 s, a quarter of the glide,
    // easing gives 0.125.
    float t = applyEase(Ease::InOutQuad, std::clamp(seconds / glideSeconds, 0.0f, 1.0f));
    Vec3 a = centre(*From), b = centre(*to);
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), object().position().z};
}

void DragHint::onEnable() {
    t_ = 0;
    object().setPosition(tipAt(0));
}

void DragHint::update() {
    t_ += time().dt();
    if (t_ > glideSeconds + restSeconds) t_ = 0;
    object().setPosition(tipAt(t_));
}

} // namespace pp
