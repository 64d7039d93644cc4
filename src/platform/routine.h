#pragma once
// Timed sequences as C++20 coroutines. A component starts one with startRoutine(); inside it,
//   co_await wait(s)          game time (scaled), at least one frame
//   co_await waitRealtime(s)  real time, runs while the time scale is 0
//   co_await nextFrame()      the next frame's routine phase
//   co_await waitUntil(pred)  the first later frame on which pred() is true
//   co_await otherRoutine()   runs a nested routine to its end
// A wait never resumes in the frame it began. Routines resume in phase 5 of the frame.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace pp {

class Component;
class RoutineScheduler;

// Book-keeping of one running routine (pooled by the scheduler; never touched by game code).
struct RoutineState {
    enum class Wait : uint8_t { Frame, GameTime, RealTime, Until };

    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf; // the innermost nested routine, the one to resume
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineState* nextOfOwner = nullptr;
    Wait wait = Wait::Frame;
    bool cancelled = false;
    bool finished = false;
    bool running = false;
    uint64_t frame = 0; // frame in which the current wait began
    double until = 0;
    bool (*predicate)(void*) = nullptr;
    void* predicateContext = nullptr;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return !h_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct WaitAwaiter {
    RoutineState::Wait kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {RoutineState::Wait::GameTime, seconds}; }
inline WaitAwaiter waitRealtime(double seconds) { return {RoutineState::Wait::RealTime, seconds}; }
inline WaitAwaiter nextFrame() { return {RoutineState::Wait::Frame, 0}; }

template <class Pred> struct UntilAwaiter {
    Pred predicate;
    static bool call(void* self) { return static_cast<UntilAwaiter*>(self)->predicate(); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        RoutineState* s = h.promise().state;
        s->predicate = &UntilAwaiter::call;
        s->predicateContext = this;
        WaitAwaiter{RoutineState::Wait::Until, 0}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};

template <class Pred> UntilAwaiter<Pred> waitUntil(Pred pred) { return {std::move(pred)}; }

} // namespace pp
