/*
 * Drives tweens, preset clips and the animator on a headless engine and checks the poses,
 * callbacks and states they leave. Outside the easing test, a Fixture loads scene S and hands out
 * pointers to the box and its PresetAnimation. Time moves when a test runs frames: thirty of them
 * bring a one-second tween to its half, so expectations are written as frame counts. Clip events
 * append to a string vector, whose order is then compared. That vector must outlive the clip's
 * playback, because the callbacks hold a reference to it.
 */
#include "platform/animator.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/preset_animation.h"
#include "platform/ui_builder.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

struct Fixture {
    Harness h{[](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Ui ui(scene);
            Node c = ui.canvas("Canvas");
            Node b = c.image("Box").size(100, 100);
            b.add<PresetAnimation>();
            b.child("Inner");
        });
    }};
    Object* box = nullptr;
    PresetAnimation* anim = nullptr;
    Fixture() {
        h.load("S");
        h.frames(1);
        box = h.find("Box");
        anim = box->get<PresetAnimation>();
    }
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // InOutBounce is the loop's upper bound, so a curve placed after it in Ease would go
    // unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
    EXPECT_NEAR(applyEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-5);
    EXPECT_LT(applyEase(Ease::OutBack, 0.9f), 1.1f);
    EXPECT_GT(applyEase(Ease::OutBack, 0.8f), 1.0f) << "back overshoots";
}

TEST(Tweens, MoveReachesItsTargetOnTimeThenCallsBack) {
    Fixture f;
    int done = 0;
    // Linear from x = 0 to 2 over sixty frames: 1.0 after thirty, 2.0 after sixty. The five frames
    // that follow show the callback does not repeat.
    f.h.engine().tweens().move(*f.box, {2, 3, 0}, 1.0f, Ease::Linear).onComplete([&] { ++done; });
    f.h.frames(30);
    EXPECT_NEAR(f.box->position().x, 1.0, 1e-3);
    EXPECT_EQ(done, 0);
    f.h.frames(30);
    EXPECT_NEAR(f.box->position().x, 2.0, 1e-5);
    EXPECT_NEAR(f.box->position().y, 3.0, 1e-5);
    EXPECT_EQ(done, 1);
    f.h.frames(5);
    EXPECT_EQ(done, 1);
}

TEST(Tweens, CancelledOrObjectDestroyedEndSilently) {
    Fixture f;
    int done = 0;
    TweenRef t = f.h.engine().tweens().scale(*f.box, {2, 2, 1}, 0.5f).onComplete([&] { ++done; });
    f.h.frames(10);
    t.cancel();
    // Ten of the tween's thirty frames have run. Cancelling leaves the scale part way: it neither
    // jumps to the target nor goes back.
    float s = f.box->localScale().x;
    f.h.frames(40);
    EXPECT_EQ(f.box->localScale().x, s);
    EXPECT_FALSE(t.active());

    f.h.engine().tweens().localMove(*f.box, {100, 0, 0}, 0.5f).onComplete([&] { ++done; });
    // The target goes before the tween has run a frame, so the tween has to leave the running list
    // by itself. The counter is shared with the cancelled tween, so 0 covers both.
    f.box->destroy();
    f.h.frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(f.h.engine().tweens().running(), 0u);
}

Clip moveClip(std::vector<std::string>& log) {
    Clip c{.id = "Open", .length = 1.0f};
    c.track("", TrackProperty::LocalPosition).keys = {{0, {0, 0, 0}}, {1, {100, 0, 0}}};
    // A Shown track reads the key's x as a flag: hidden from 0, shown from 0.5 s.
    c.track("Inner", TrackProperty::Shown).keys = {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}};
    c.at(0.25f, [&log] { log.push_back("quarter"); });
    c.at(0.5f, [&log] { log.push_back("half"); });
    c.atEnd([&log] { log.push_back("end"); });
    return c;
}

TEST(PresetAnimations, TracksAndEventsFollowTheClipsTime) {
    Fixture f;
    std::vector<std::string> log;
    f.anim->add(moveClip(log));
    ASSERT_TRUE(f.anim->restart("Open"));
    EXPECT_FALSE(f.box->child("Inner")->shownSelf()) << "posed at time 0 at once";
    // Frame thirty lands on 0.5 s, where x is 50 and the half event is due: an event fires in the
    // step that reaches its time.
    f.h.frames(30);
    EXPECT_NEAR(f.box->localPosition().x, 50, 0.01);
    EXPECT_TRUE(f.box->child("Inner")->shownSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "half"}));
    f.h.frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "half", "end"}));
    EXPECT_FALSE(f.anim->isPlaying());
    EXPECT_FALSE(f.anim->restart("Missing"));
}

TEST(PresetAnimations, ALongFrameStillFiresEveryEventInOrder) {
    Fixture f;
    std::vector<std::string> log;
    f.anim->add(moveClip(log));
    f.anim->restart("Open");
    // The capped steps end near 0.33, 0.67 and 1.0 s, passing quarter, half and end in turn.
    f.h.engine().frame(5.0); // capped at a third of a second
    f.h.engine().frame(5.0);
    f.h.engine().frame(5.0);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "half", "end"}));
}

TEST(PresetAnimations, RestartReplacesTheRunningClipAndDropsItsPendingEvents) {
    Fixture f;
    std::vector<std::string> log;
    f.anim->add(moveClip(log));
    Clip close{.id = "Close", .length = 0.5f};
    close.atEnd([&log] { log.push_back("closed"); });
    f.anim->add(close);
    f.anim->restart("Open");
    // About 0.33 s: quarter has fired, while half and end are still pending and must never reach
    // the log.
    f.h.frames(20);
    f.anim->restart("Close");
    f.h.frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "closed"}));

    // An event that restarts its own clip: the rest of that step's events are dropped.
    log.clear();
    Clip again{.id = "Again", .length = 1.0f};
    int restarts = 0;
    PresetAnimation* anim = f.anim;
    again.at(0.5f, [&, anim] {
        log.push_back("half");
        // The counter lets the first pass alone restart. That pass logs one half, the second logs
        // half and same time, and 200 frames cover the 0.5 s and the full second they need.
        if (restarts++ == 0) anim->restart("Again");
    });
    again.at(0.5f, [&log] { log.push_back("same time"); });
    f.anim->add(again);
    f.anim->restart("Again");
    f.h.frames(200);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "half", "same time"}));
}

TEST(Animator, BoolParametersDriveStatesAndPlayJumpsDirectly) {
    Fixture f;
    auto* an = f.box->add<Animator>();
    Clip idle{.id = "idle", .length = 1.0f, .loop = true};
    Clip walk{.id = "walk", .length = 0.4f, .loop = true};
    Track& frames = walk.track("", TrackProperty::Sprite);
    frames.sprites = {Sprite{textureId("walk0"), {0, 0, 1, 1}, {}},
                      Sprite{textureId("walk1"), {0, 0, 1, 1}, {}}};
    // For a sprite track the key's x is an index into sprites: walk0 from 0, walk1 from 0.2 s.
    frames.keys = {{0, {0, 0, 0}}, {0.2f, {1, 0, 0}}};
    an->addState("Idle", idle);
    an->addState("Walk", walk);
    an->transitions.push_back({"Idle", "Walk", {{"walking", true}}, false});
    an->transitions.push_back({"Walk", "Idle", {{"walking", false}}, false});
    // The animator was added while the box was already showing; hiding and showing it activates it
    // with its states in place, and it starts in Idle.
    f.box->setShown(false);
    f.box->setShown(true);
    EXPECT_EQ(an->currentState(), "Idle");
    an->setBool("walking", true);
    f.h.frames(1);
    EXPECT_EQ(an->currentState(), "Walk");
    // Fifteen frames are 0.25 s, past the key at 0.2 and short of the loop at 0.4.
    f.h.frames(15);
    EXPECT_EQ(f.box->get<Image>()->sprite.texture, textureId("walk1"));
    an->speed = 0;
    f.h.frames(30);
    EXPECT_EQ(f.box->get<Image>()->sprite.texture, textureId("walk1")) << "speed 0 holds the frame";
    an->play("Idle");
    EXPECT_EQ(an->currentState(), "Idle");
    // Speed is still 0 here, so transitions are evaluated even when clip time stands still.
    f.h.frames(1);
    EXPECT_EQ(an->currentState(), "Walk") << "the parameter still holds";
}

} // namespace
} // namespace pp::test
