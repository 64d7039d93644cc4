/*
 * Links coroutine frames to the RoutineState they run under, keeping leaf on the innermost one.
 * Awaiting a nested routine moves leaf down to the child, and the child's end moves it back to the
 * parent.
 */
#include "platform/routine.h"

#include <exception>

#include "platform/log.h"
#include "platform/routine_scheduler.h"

namespace pp {

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    // Only the outermost routine gets here. Its frame stays suspended until the scheduler destroys
    // it.
    p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("a routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::error("a routine ended with an exception");
    }
    if (state) state->cancelled = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    // The whole chain shares one state, so a single wait and a single cancel flag cover all its
    // levels.
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = h_;
    return h_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->scheduler->suspend(*s, kind, seconds);
}

} // namespace pp
