/*
 * Drives routines through pooled states: start runs one up to its first wait, suspend records what
 * it waits for, and resumeDue continues it when that is over. Ending a routine only sets flags;
 * sweep destroys the frames later and passes over any that are still running. Each owner also
 * heads a linked list of its routines, which release and the cancel methods keep in step with
 * active_.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/time.h"

namespace pp {

namespace {
// Waits are compared with a little slack so that 30 frames of 1/60 s make exactly 0.5 s.
constexpr double slack = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() { cancelAll(); sweep(); }

void RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    RoutineState* s;
    if (free_.empty()) {
        pool_.push_back(std::make_unique<RoutineState>());
        s = pool_.back().get();
    } else {
        s = free_.back();
        free_.pop_back();
    }
    *s = RoutineState{};
    s->root = h;
    s->leaf = h;
    s->scheduler = this;
    s->owner = &owner;
    s->nextOfOwner = owner.routines_;
    owner.routines_ = s;
    // The state must be linked before the first resume, because the routine's first wait reads it
    // from the promise.
    h.promise().state = s;
    active_.push_back(s);
    s->running = true;
    s->leaf.resume(); // runs synchronously up to its first wait
    s->running = false;
    // Only flagged, not swept: start may be called from within resumeDue, whose index into active_
    // must stay valid.
    if (s->finished || s->cancelled) needsSweep_ = true;
}

void RoutineScheduler::suspend(RoutineState& s, RoutineState::Wait kind, double seconds) {
    s.wait = kind;
    s.frame = time_.frameCount;
    // A wait of 0.5 begun at time 2.0 sets until to 2.5, and slack makes it due from 2.499999.
    if (kind == RoutineState::Wait::GameTime) s.until = time_.time + seconds;
    if (kind == RoutineState::Wait::RealTime) s.until = time_.realtimeSinceStartup + seconds;
}

void RoutineScheduler::resumeDue() {
    // Routines started while resuming are appended; they began their wait this frame, so the
    // frame check below skips them.
    for (size_t i = 0; i < active_.size(); ++i) {
        // Access is by index because a resumed routine may start others and make active_
        // reallocate.
        RoutineState* s = active_[i];
        if (s->finished || s->cancelled || s->frame >= time_.frameCount) continue;
        bool due = false;
        switch (s->wait) {
        case RoutineState::Wait::Frame: due = true; break;
        case RoutineState::Wait::GameTime: due = time_.time + slack >= s->until; break;
        case RoutineState::Wait::RealTime: due = time_.realtimeSinceStartup + slack >= s->until; break;
        case RoutineState::Wait::Until: due = s->predicate(s->predicateContext); break;
        }
        // The predicate may itself have cancelled this routine, so the flag is read again.
        if (!due || s->cancelled) continue;
        s->running = true;
        s->leaf.resume();
        s->running = false;
        if (s->finished || s->cancelled) needsSweep_ = true;
    }
    sweep();
}

void RoutineScheduler::cancelOwnedBy(Component& owner) {
    for (RoutineState* s = owner.routines_; s;) {
        RoutineState* next = s->nextOfOwner;
        s->cancelled = true;
        // Without an owner, release leaves the component's list alone, which matters once the
        // component is gone.
        s->owner = nullptr;
        s->nextOfOwner = nullptr;
        s = next;
    }
    owner.routines_ = nullptr;
    needsSweep_ = true;
}

void RoutineScheduler::cancelAll() {
    for (RoutineState* s : active_) {
        s->cancelled = true;
        if (s->owner) s->owner->routines_ = nullptr;
        s->owner = nullptr;
    }
    needsSweep_ = true;
}

int RoutineScheduler::countOwnedBy(const Component& owner) const {
    int n = 0;
    for (RoutineState* s = owner.routines_; s; s = s->nextOfOwner)
        if (!s->cancelled && !s->finished) ++n;
    return n;
}

void RoutineScheduler::release(RoutineState* s) {
    if (s->owner) {
        // link is the address of the pointer that leads to s, so the head needs no special case:
        // in A, B, C, releasing B writes C into A's nextOfOwner.
        RoutineState** link = &s->owner->routines_;
        while (*link && *link != s) link = &(*link)->nextOfOwner;
        if (*link) *link = s->nextOfOwner;
    }
    // Nested routines are held by the frames awaiting them, so destroying the root destroys the
    // whole chain.
    s->root.destroy();
    *s = RoutineState{};
    free_.push_back(s);
}

void RoutineScheduler::sweep() {
    if (!needsSweep_) return;
    // Cleared first, so a cancellation made by a destructor during the sweep asks for another one.
    needsSweep_ = false;
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        RoutineState* s = active_[i];
        if ((s->finished || s->cancelled) && !s->running) {
            release(s);
        } else {
            // Survivors move down in order: with B ended, A, B, C becomes A, C and out is 2.
            active_[out++] = s;
        }
    }
    active_.resize(out);
}

} // namespace pp
