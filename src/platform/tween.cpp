/*
 * Animates object transforms from a pool of tween slots. The public makers fill a slot and hand
 * back a TweenRef, whose setters adjust the slot while its tween is active. advance() steps the
 * active slots, applies the eased value and frees a slot when its tween ends. A freed slot is
 * reused under a new generation, which is how old handles are told apart from the new tween.
 */
#include "platform/tween.h"

#include "platform/object.h"
#include "platform/time.h"

namespace pp {

// Null once the tween has ended, so the setters and cancel() do nothing through an old handle. Say
// slot 3 held generation 1 and was reused as generation 2: a handle carrying 1 no longer matches.
// Don't keep the pointer across the making of a tween, since that may grow the vector and move the
// slots.
Tween* TweenRef::get() const {
    if (!owner_ || index_ >= owner_->tweens_.size()) return nullptr;
    Tween& t = owner_->tweens_[index_];
    return t.active && t.generation == generation_ ? &t : nullptr;
}

TweenRef& TweenRef::ease(Ease e) {
    if (Tween* t = get()) t->ease = e;
    return *this;
}

TweenRef& TweenRef::delay(float seconds) {
    if (Tween* t = get()) t->delay = seconds;
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    if (Tween* t = get()) t->complete = std::move(fn);
    return *this;
}

TweenRef& TweenRef::realtime() {
    if (Tween* t = get()) t->realtime = true;
    return *this;
}

void TweenRef::cancel() {
    if (Tween* t = get()) {
        t->active = false;
        t->complete = nullptr;
        // The index is freed once per tween: a second cancel() gets null from get() and never
        // comes here.
        owner_->free_.push_back(index_);
    }
}

bool TweenRef::active() const { return get() != nullptr; }

TweenRef Tweens::make(Object& o, Tween::Kind kind, Vec3 target, float duration, Ease e) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Tween& t = tweens_[index];
    // Read before the slot is reset, because Tween{} puts generation back to 0 and old handles
    // could then match again.
    uint32_t generation = t.generation + 1;
    t = Tween{};
    t.generation = generation;
    t.target.reset(&o);
    t.kind = kind;
    t.to = target;
    t.duration = duration;
    t.ease = e;
    t.active = true;
    return TweenRef(this, index, generation);
}

TweenRef Tweens::move(Object& o, Vec3 target, float duration, Ease e) {
    return make(o, Tween::Kind::Move, target, duration, e);
}
TweenRef Tweens::localMove(Object& o, Vec3 target, float duration, Ease e) {
    return make(o, Tween::Kind::LocalMove, target, duration, e);
}
TweenRef Tweens::anchoredMove(Object& o, Vec2 target, float duration, Ease e) {
    return make(o, Tween::Kind::AnchoredMove, Vec3{target, 0}, duration, e);
}
TweenRef Tweens::scale(Object& o, Vec3 target, float duration, Ease e) {
    return make(o, Tween::Kind::Scale, target, duration, e);
}

void Tweens::cancelAll(const Object& o) {
    for (uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].active && tweens_[i].target.get() == &o) TweenRef(this, i, tweens_[i].generation).cancel();
}

void Tweens::cancelAll() {
    for (uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].active) TweenRef(this, i, tweens_[i].generation).cancel();
}

size_t Tweens::running() const {
    size_t n = 0;
    for (const Tween& t : tweens_) n += t.active ? 1 : 0;
    return n;
}

void Tweens::apply(Tween& t, Object& o, float progress) {
    Vec3 v = lerp(t.from, t.to, progress);
    switch (t.kind) {
    case Tween::Kind::Move: o.setPosition(v); break;
    case Tween::Kind::LocalMove: o.setLocalPosition(v); break;
    case Tween::Kind::AnchoredMove: o.setAnchoredPosition(v.xy()); break;
    case Tween::Kind::Scale: o.setLocalScale(v); break;
    }
}

void Tweens::advance(const Time& time) {
    // Tweens made by completion callbacks start advancing next frame.
    const size_t count = tweens_.size();
    for (uint32_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (!t.active) continue;
        Object* o = t.target.get();
        if (!o || o->destroyRequested()) {
            TweenRef(this, i, t.generation).cancel();
            continue;
        }
        float dt = static_cast<float>(t.realtime ? time.unscaledDeltaTime : time.deltaTime);
        if (t.delay > 0) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // The part of the frame past the end of the delay counts as running time: with 0.01 s
            // of delay left and a 0.03 s frame, delay becomes -0.02 and the tween advances by 0.02
            // s.
            dt = -t.delay;
            t.delay = 0;
        }
        if (!t.started) {
            t.started = true;
            switch (t.kind) {
            case Tween::Kind::Move: t.from = o->position(); break;
            case Tween::Kind::LocalMove: t.from = o->localPosition(); break;
            case Tween::Kind::AnchoredMove: t.from = Vec3{o->anchoredPosition(), 0}; break;
            case Tween::Kind::Scale: t.from = o->localScale(); break;
            }
        }
        // A zero duration finishes on this first step: the comparison below already holds, so the
        // division by duration is not reached.
        t.elapsed += dt;
        // The slack lets 60 frames of 1/60 s finish a one-second tween in exactly 60 frames.
        float progress = t.elapsed + 1e-5f >= t.duration ? 1 : clamp01(t.elapsed / t.duration);
        apply(t, *o, applyEase(t.ease, progress));
        if (progress >= 1) {
            // The callback is moved out first because cancel() clears it. The slot is freed before
            // the call, so a tween made in the callback may reuse it.
            std::function<void()> done = std::move(t.complete);
            TweenRef(this, i, t.generation).cancel();
            if (done) done(); // may make new tweens; t is not touched after this
        }
    }
}

} // namespace pp
