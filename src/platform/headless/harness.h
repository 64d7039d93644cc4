#pragma once
// The headless realisation and test harness: an engine with no window, run in fixed steps, with
// a finger that taps, holds and drags on objects found by path or unique name. Scenario tests and
// scripted runs use nothing else.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace pp {

class Harness {
public:
    using Registrar = std::function<void(SceneManager&)>;

    explicit Harness(const Registrar& registerScenes = {}, double step = 1.0 / 60.0);

    Engine& engine() { return engine_; }
    SceneManager& scenes() { return engine_.scenes(); }
    double step() const { return step_; }

    // Starts a scene at once (the first load) or asks for a load and runs the frame that does it.
    bool load(std::string_view scene);
    void frames(int n);
    // Runs whole frames until at least s seconds of real time have passed.
    void seconds(double s);

    // An object by path from a scene root ("Canvas/Home/Play") or by unique name. On failure,
    // returns null and says why in lastError().
    Object* find(std::string_view pathOrName);
    template <class T> T* get(std::string_view pathOrName) {
        Object* o = find(pathOrName);
        return o ? o->get<T>() : nullptr;
    }
    const std::string& lastError() const { return error_; }

    // Where an object's rect centre (or position, for a plain object) is on screen.
    Vec2 screenPoint(const Object& o) const;

    // The finger. Each returns false (with lastError) when an object is not found.
    bool tap(std::string_view path);
    bool hold(std::string_view path, double seconds);
    bool drag(std::string_view from, std::string_view to, int steps = 12);
    bool dragTo(std::string_view from, Vec2 worldPoint, int steps = 12);
    void tapAt(Vec2 screen);
    void dragBetween(Vec2 from, Vec2 to, int steps = 12);

private:
    Engine engine_;
    double step_;
    std::string error_;
};

} // namespace pp
