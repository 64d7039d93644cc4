#pragma once
// The headless realisation and test harness: an engine with no window, run in fixed steps, with
// a finger that taps, holds, drags, or is pressed, moved and released, on objects found by path
// or unique name. Scenario tests and scripted runs use nothing else.
#include "platform/engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

class Harness {
public:
    using Registrar = std::function<void(SceneManager&)>;

    explicit Harness(const Registrar& registerScenes = {}, double step = 1.0 / 60.0);

    Engine& engine() { return *engine_; }
    SceneManager& scenes() { return engine_->scenes(); }
    double step() const { return step_; }

    // Ends the game as closing it would (its saved settings flushed, every scene torn down) and
    // makes a new engine with the same scenes, no scene running yet. The finger is lifted and
    // forgotten; a standing clock stands on at the moment it had. The realisation sets up the new
    // engine's services again (engine() is another object afterwards).
    void restart();
    // Starts a scene at once (the first load) or asks for a load and runs the frame that does it.
    bool load(std::string_view scene);
    // Frames pass with a held finger kept still where it is.
    void frames(int n);
    // Called after every frame the harness runs (a measured run draws each one).
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
    // Runs whole frames until at least s seconds of real time have passed (none for NaN or s <= 0;
    // at most INT_MAX frames).
    void seconds(double s);

    // An object by path from a scene root ("Canvas/Home/Play") or by unique name. A segment
    // NAME[i] is the i-th (from 0) of the same-named children ("Canvas/Spots/Water[3]"); a lone
    // NAME[i] is the i-th object named NAME in hierarchy order. On failure, returns null and says
    // why in lastError().
    Object* find(std::string_view pathOrName);
    template <class T> T* get(std::string_view pathOrName) {
        Object* o = find(pathOrName);
        return o ? o->get<T>() : nullptr;
    }
    const std::string& lastError() const { return error_; }

    // Where an object's rect centre (or position, for a plain object) is on screen.
    Vec2 screenPoint(const Object& o) const;

    // Gestures. Each returns false (with lastError) when an object is not found, when the
    // finger is held down by press(), or when the touch would land on something other than the
    // object or one of its children (a hidden or covered object); then nothing is pressed. The
    // offset moves the touch from the object's centre, in reference pixels, y up.
    bool tap(std::string_view path, Vec2 offset = {});
    bool hold(std::string_view path, double seconds);
    bool drag(std::string_view from, std::string_view to, int steps = 12);
    bool dragTo(std::string_view from, Vec2 worldPoint, int steps = 12);
    bool tapAt(Vec2 screen);
    // Taps every one of the objects (each at its offset) in one frame, in order, as fingers
    // landing together would; nothing is sent unless every touch reaches its object.
    struct Touch {
        std::string path;
        Vec2 offset;
    };
    bool tapTogether(const std::vector<Touch>& taps);
    // False, with lastError naming what lies there, when a touch at screen would not reach o or
    // one of its children.
    bool reaches(const Object& o, std::string_view path, Vec2 screen);
    // False, with lastError saying where, when part of an object's rect is off the window's canvas
    // or drawn over by a picture of another root (a kept overlay: the ad banner, an ad, a break
    // cover). Nine points of the rect are looked at, each a little inside its edges.
    bool uncovered(std::string_view path);
    // Types into the input field at path as a player would: a tap gives it the keyboard, its text
    // is erased key by key, the new text typed, and Enter ends the edit (the field keeps what its
    // limits let in). Fails when the object has no InputField or the tap did not focus it.
    bool type(std::string_view path, std::string_view text);
    bool dragBetween(Vec2 from, Vec2 to, int steps = 12);

    // The held finger: put down on an object's centre, moved while down (one move a frame), lifted.
    // Each runs its frames and returns false (with lastError) when the finger is already down
    // (press) or not down (the others), or an object is not found. Offsets are in reference
    // pixels, y up. A scene load while the finger is down makes the input forget the touch, as
    // for a real finger; release() still lifts it.
    bool press(std::string_view path);
    bool move(std::string_view path, Vec2 offset = {}, int steps = 12);
    bool moveBy(Vec2 offset, int steps = 12);
    bool release();
    // The held finger moves onto the object's centre every frame for s seconds (whole frames, as
    // seconds() counts them), so it rests on an object that moves. Fails, with lastError, when the
    // finger is not down or the object is not found, or is gone before the time is up.
    bool follow(std::string_view path, double seconds);
    bool fingerDown() const { return down_; }

    // The clock in universal time, standing still: standClock sets it at a moment; advanceClock
    // moves it by whole seconds (a clock that is not standing yet first stands at its own now).
    ManualClock& standClock(Moment at);
    void advanceClock(std::int64_t seconds);

private:
    Object* findPath(std::string_view path);
    bool fingerFree();
    bool fingerHeld();
    // Feeding the input: putDown queues the press for the next frame; slideTo and lift run theirs.
    void putDown(Vec2 at);
    void slideTo(Vec2 to, int steps);
    void lift();

    Registrar register_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
    double step_;
    std::string error_;
    bool down_ = false;
    Vec2 finger_;
    std::string pressedOn_;
    ManualClock* clock_ = nullptr; // owned by the engine
    std::function<void()> afterFrame_;
};

} // namespace pp
