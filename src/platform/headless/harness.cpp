#include "platform/headless/harness.h"

#include <cmath>

namespace pp {

Harness::Harness(const Registrar& registerScenes, double step) : step_(step) {
    if (registerScenes) registerScenes(engine_.scenes());
}

bool Harness::load(std::string_view scene) {
    if (!engine_.scenes().active()) return engine_.startScene(scene);
    engine_.scenes().load(scene);
    if (!engine_.scenes().loadPending()) return false;
    frames(1);
    return true;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(step_);
}

void Harness::seconds(double s) {
    int n = static_cast<int>(std::ceil(s / step_ - 1e-9));
    frames(n < 0 ? 0 : n);
}

Object* Harness::find(std::string_view path) {
    error_.clear();
    SceneManager& sm = engine_.scenes();
    if (path.find('/') != std::string_view::npos) {
        if (Object* o = sm.findPath(path)) return o;
        error_ = "no object at path \"" + std::string(path) + "\"";
        return nullptr;
    }
    Object* found = nullptr;
    int count = 0;
    auto count_in = [&](const Scene& s) {
        s.visit([&](Object& o) {
            if (o.name == path && !o.destroyRequested()) {
                if (!found) found = &o;
                ++count;
            }
            return true;
        });
    };
    if (sm.active()) count_in(*sm.active());
    count_in(sm.kept());
    if (count == 1) return found;
    error_ = count == 0 ? "no object is named \"" + std::string(path) + "\""
                        : std::to_string(count) + " objects are named \"" + std::string(path) +
                              "\"; give its path instead";
    return nullptr;
}

Vec2 Harness::screenPoint(const Object& o) const {
    Vec2 local = o.isUi() ? o.localRect().center() : Vec2{};
    return engine_.screen().worldToScreen(o.transformPoint(local));
}

void Harness::tapAt(Vec2 p) {
    engine_.input().pointerDown(0, p);
    frames(1);
    engine_.input().pointerUp(0, p);
    frames(1);
}

bool Harness::tap(std::string_view path) {
    Object* o = find(path);
    if (!o) return false;
    tapAt(screenPoint(*o));
    return true;
}

bool Harness::hold(std::string_view path, double s) {
    Object* o = find(path);
    if (!o) return false;
    Vec2 p = screenPoint(*o);
    engine_.input().pointerDown(0, p);
    seconds(s);
    engine_.input().pointerUp(0, p);
    frames(1);
    return true;
}

void Harness::dragBetween(Vec2 from, Vec2 to, int steps) {
    Input& in = engine_.input();
    in.pointerDown(0, from);
    frames(1);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        in.pointerMove(0, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        frames(1);
    }
    in.pointerUp(0, to);
    frames(1);
}

bool Harness::drag(std::string_view from, std::string_view to, int steps) {
    Object* a = find(from);
    if (!a) return false;
    Vec2 start = screenPoint(*a);
    Object* b = find(to);
    if (!b) return false;
    dragBetween(start, screenPoint(*b), steps);
    return true;
}

bool Harness::dragTo(std::string_view from, Vec2 worldPoint, int steps) {
    Object* a = find(from);
    if (!a) return false;
    dragBetween(screenPoint(*a), engine_.screen().worldToScreen(worldPoint), steps);
    return true;
}

} // namespace pp
