#pragma once
// Value animations of an object's transform: move (world), local move, anchored move and scale to
// a target over a duration with an easing, a delay and a completion callback. A tween reads its
// start value when it starts (after its delay), ends silently when its object is destroyed, and
// can be cancelled through its handle. Tweens advance in phase 6 of the frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/easing.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace pp {

class Object;
class Tweens;
struct Time;

class TweenRef {
public:
    TweenRef() = default;
    TweenRef& ease(Ease e);
    TweenRef& delay(float seconds);
    TweenRef& onComplete(std::function<void()> fn);
    TweenRef& realtime(); // runs on real time, unaffected by the time scale
    void cancel();
    bool active() const;

private:
    friend class Tweens;
    TweenRef(Tweens* owner, uint32_t index, uint32_t generation) : owner_(owner), index_(index), generation_(generation) {}
    struct Tween* get() const;
    Tweens* owner_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

struct Tween {
    enum class Kind : uint8_t { Move, LocalMove, AnchoredMove, Scale };
    Weak<Object> target;
    Kind kind = Kind::Move;
    Vec3 from{}, to{};
    float duration = 0, elapsed = 0, delay = 0;
    Ease ease = defaultEase;
    bool realtime = false, active = false, started = false;
    uint32_t generation = 0;
    std::function<void()> complete;
};

class Tweens {
public:
    TweenRef move(Object& o, Vec3 target, float duration, Ease e = defaultEase);
    TweenRef localMove(Object& o, Vec3 target, float duration, Ease e = defaultEase);
    TweenRef anchoredMove(Object& o, Vec2 target, float duration, Ease e = defaultEase);
    TweenRef scale(Object& o, Vec3 target, float duration, Ease e = defaultEase);
    // Cancels every tween of the object (no callbacks).
    void cancelAll(const Object& o);
    void cancelAll();
    size_t running() const;

    void advance(const Time& time);

private:
    friend class TweenRef;
    TweenRef make(Object& o, Tween::Kind kind, Vec3 target, float duration, Ease e);
    void apply(Tween& t, Object& o, float progress);
    std::vector<Tween> tweens_;
    std::vector<uint32_t> free_;
};

} // namespace pp
