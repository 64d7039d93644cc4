/*
 * Steps a headless engine frame by frame and checks in which frame each part of a coroutine
 * routine runs. Stepper notes time().frameCount at its steps, so the difference between two
 * entries is the length of a wait in frames. A test loads a scene, runs one frame, passes a
 * component's routine to that component's startRoutine, then steps more frames and compares. Other
 * tests check what ends a routine: hiding or destroying its object, or changing the scene. The
 * last one drives Engine directly, because it chooses the frame lengths itself.
 */
#include "platform/headless/harness.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// Records the frame in which each step of a routine runs.
struct Stepper : Component {
    std::vector<uint64_t> steps;
    void mark() { steps.push_back(time().frameCount); }
    Routine waits(double s) {
        mark();
        co_await wait(s);
        mark();
    }
    Routine realtimeWaits(double s) {
        mark();
        co_await waitRealtime(s);
        mark();
    }
    // Leaves n + 1 entries: one before each of the n waits and one after the last.
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            mark();
            co_await nextFrame();
        }
        mark();
    }
    Routine nested() {
        mark();
        co_await waits(0.1);
        mark();
    }
    Routine forever() {
        while (true) {
            mark();
            co_await nextFrame();
        }
    }
    bool flag = false;
    Routine untilFlag() {
        // The lambda captures this, so it sees the flag as it is at the moment of the check, not
        // as it was when the routine started.
        co_await waitUntil([this] { return flag; });
        mark();
    }
};

// Loads a scene with one Stepper and runs frame 1, so a routine started next makes its first entry
// in frame 1. st does not own the component; it points into the loaded scene.
struct Fixture {
    Harness h{[](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) { scene.create("Host")->add<Stepper>(); });
    }};
    Stepper* st = nullptr;
    Fixture() {
        h.load("S");
        h.frames(1); // frame 1
        st = h.get<Stepper>("Host");
    }
};

TEST(Routines, WaitsLastWholeFramesAndNeverResumeTheFrameTheyBegan) {
    struct Case {
        double seconds;
        uint64_t framesLater;
    };
    // The harness runs 60 frames a second, and a wait is rounded up to whole frames with a minimum
    // of one: 0.51 s is 30.6 frames, so it lasts 31.
    for (Case c : {Case{0.001, 1}, Case{0.0, 1}, Case{0.5, 30}, Case{1.0, 60}, Case{0.51, 31}}) {
        Fixture f;
        f.st->startRoutine(f.st->waits(c.seconds));
        ASSERT_EQ(f.st->steps.size(), 1u) << "runs synchronously up to its first wait";
        // Longer than the longest wait, 60 frames, so a routine that resumed twice would show up
        // as a third entry.
        f.h.frames(100);
        ASSERT_EQ(f.st->steps.size(), 2u);
        EXPECT_EQ(f.st->steps[1] - f.st->steps[0], c.framesLater) << "wait(" << c.seconds << ")";
    }
}

TEST(Routines, RealtimeWaitsRunWhileTheTimeScaleIsZeroGameWaitsDoNot) {
    Fixture f;
    f.h.engine().setTimeScale(0);
    f.st->startRoutine(f.st->realtimeWaits(0.5));
    // A second Stepper on the same object keeps its own list, so the two kinds of wait can be
    // compared over the same frames.
    auto* other = f.h.find("Host")->add<Stepper>();
    other->startRoutine(other->waits(0.5));
    f.h.frames(30);
    EXPECT_EQ(f.st->steps.size(), 2u);
    EXPECT_EQ(other->steps.size(), 1u);
    f.h.engine().setTimeScale(1);
    // Exactly the 0.5 s of the game wait: the 30 frames at scale zero counted for nothing.
    f.h.frames(30);
    EXPECT_EQ(other->steps.size(), 2u);
}

TEST(Routines, NextFrameNestedAndUntil) {
    Fixture f;
    f.st->startRoutine(f.st->frames(3));
    f.h.frames(5);
    // Entry 1 is made inside startRoutine, 2 and 3 by the loop and 4 after it; the fifth frame
    // stepped adds nothing because the routine has ended.
    EXPECT_EQ(f.st->steps, (std::vector<uint64_t>{1, 2, 3, 4}));

    Fixture g;
    g.st->startRoutine(g.st->nested());
    g.h.frames(10);
    ASSERT_EQ(g.st->steps.size(), 4u);
    EXPECT_EQ(g.st->steps[0], g.st->steps[1]) << "a nested routine starts in the same step";
    // 0.1 s at 60 frames a second is 6 frames.
    EXPECT_EQ(g.st->steps[2] - g.st->steps[1], 6u);
    EXPECT_EQ(g.st->steps[3], g.st->steps[2]) << "the outer routine goes on as the nested one ends";

    Fixture u;
    u.st->flag = true;
    u.st->startRoutine(u.st->untilFlag());
    EXPECT_TRUE(u.st->steps.empty()) << "not even a true condition resumes in the frame it began";
    u.h.frames(1);
    EXPECT_EQ(u.st->steps.size(), 1u);
}

TEST(Routines, EndWithTheirObjectHiddenOrDestroyedAndSeveralRunAtOnce) {
    Fixture f;
    f.st->startRoutine(f.st->forever());
    f.st->startRoutine(f.st->forever());
    EXPECT_EQ(f.st->runningRoutines(), 2);
    f.h.frames(2);
    size_t before = f.st->steps.size();
    // Two routines with three entries each: one at the start and one in each of the two frames.
    EXPECT_EQ(before, 6u);
    f.h.find("Host")->setShown(false);
    f.h.frames(3);
    EXPECT_EQ(f.st->steps.size(), before);
    f.h.find("Host")->setShown(true);
    f.h.frames(3);
    EXPECT_EQ(f.st->steps.size(), before) << "showing again does not bring routines back";
    EXPECT_EQ(f.st->runningRoutines(), 0);

    Fixture d;
    d.st->startRoutine(d.st->forever());
    d.h.find("Host")->destroy();
    d.h.frames(3);
    // The engine is asked for the count because d.st points to a component of the destroyed
    // object.
    EXPECT_EQ(d.h.engine().routines().running(), 0u);
}

// A routine that hides its own object finishes its current step, then ends.
struct SelfHider : Component {
    int after = 0;
    Routine run() {
        object().setShown(false);
        ++after; // still runs: the step goes on up to the next wait
        co_await nextFrame();
        ++after; // never runs
    }
};

TEST(Routines, HidingItsOwnObjectFinishesTheStep) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) { scene.create("Host")->add<SelfHider>(); });
    });
    h.load("S");
    h.frames(1);
    auto* c = h.get<SelfHider>("Host");
    c->startRoutine(c->run());
    h.frames(3);
    EXPECT_EQ(c->after, 1);
    EXPECT_EQ(h.engine().routines().running(), 0u);
}

TEST(Routines, SceneChangeEndsEveryRoutine) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) { scene.create("Host")->add<Stepper>(); });
        s.registerScene("T", [](Scene& scene) { scene.create("Empty"); });
    });
    h.load("S");
    h.frames(1);
    auto* st = h.get<Stepper>("Host");
    st->startRoutine(st->forever());
    h.load("T");
    h.frames(2);
    // As above, the count comes from the engine: st belonged to the scene that was replaced.
    EXPECT_EQ(h.engine().routines().running(), 0u);
}

TEST(Time, FrameTimeIsMonotonicAndCapped) {
    Engine e;
    e.scenes().registerScene("S", [](Scene&) {});
    e.startScene("S");
    e.frame(5.0);
    EXPECT_DOUBLE_EQ(e.time().deltaTime, Time::maxFrame);
    e.frame(-1.0);
    EXPECT_DOUBLE_EQ(e.time().deltaTime, 0.0);
    // The 5 s frame was cut to maxFrame and the negative one counted as zero, so game time neither
    // jumps nor runs backwards.
    EXPECT_DOUBLE_EQ(e.time().time, Time::maxFrame);
    e.setTimeScale(0.5);
    e.frame(0.1);
    // The scale applies to game time only: 0.1 s at scale 0.5 gives 0.05, while the unscaled value
    // stays 0.1.
    EXPECT_DOUBLE_EQ(e.time().deltaTime, 0.05);
    EXPECT_DOUBLE_EQ(e.time().unscaledDeltaTime, 0.1);
    // The frame of zero length is counted as well.
    EXPECT_EQ(e.time().frameCount, 3u);
}

} // namespace
} // namespace pp::test
