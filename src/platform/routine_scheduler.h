#pragma once
// Runs routines: starts them, resumes the due ones once per frame, and ends them with their owner.
// States are pooled so that starting and ending routines in steady state allocates nothing here
// (the coroutine frame itself is allocated by the language when the routine is called).
#include <memory>
#include <vector>

#include "platform/routine.h"

namespace pp {

struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    void start(Component& owner, Routine routine);
    // Phase 5: resumes every routine whose wait is over, then frees finished ones.
    void resumeDue();
    // Ends every routine of owner; a running one finishes its current step first.
    void cancelOwnedBy(Component& owner);
    void cancelAll();
    int countOwnedBy(const Component& owner) const;
    size_t running() const { return active_.size(); }

    // Called from the wait awaiters.
    void suspend(RoutineState& state, RoutineState::Wait kind, double seconds);

private:
    void release(RoutineState* state);
    void sweep();

    const Time& time_;
    std::vector<RoutineState*> active_;
    std::vector<std::unique_ptr<RoutineState>> pool_;
    std::vector<RoutineState*> free_;
    bool needsSweep_ = false;
};

} // namespace pp
