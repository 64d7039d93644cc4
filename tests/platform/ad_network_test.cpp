/*
 * Runs the local ad network inside a headless engine and checks loading, showing, banners, the
 * interstitial cap, the debugger, and what an ad on screen does to time, input and pausing. An
 * AdFixture builds a fresh engine with two scenes of the same content and sends the network's
 * events, the game's touches and its button presses to one journal, so a test can compare the
 * exact order in which they came. Requests are answered at a frame point, so a test asks, runs
 * frames or seconds through the harness, and only then looks at the journal or the state. Objects
 * found in a game scene belong to that scene and are looked up again after another one is loaded,
 * while the ad overlays outlive the change.
 */
#include "platform/headless/harness.h"
#include "platform/local_ad_network.h"
#include "platform/log.h"
#include "platform/ui_builder.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// Records the pointer events a game object gets while an ad comes up over it.
struct TouchRecorder : Component,
                       PointerDownHandler,
                       PointerUpHandler,
                       BeginDragHandler,
                       DragHandler,
                       EndDragHandler {
    explicit TouchRecorder(Journal& j) : journal(j) {}
    // Borrowed from the fixture, whose journal has to outlive the scene that owns this component.
    Journal& journal;
    void onPointerDown(PointerEvent&) override { journal.add("piece:down"); }
    void onPointerUp(PointerEvent&) override { journal.add("piece:up"); }
    void onBeginDrag(PointerEvent&) override { journal.add("piece:begin"); }
    void onDrag(PointerEvent&) override { journal.add("piece:drag"); }
    void onEndDrag(PointerEvent&) override { journal.add("piece:end"); }
};

// Game-side timers: one on game time, one on real time.
struct Timers : Component {
    bool gameDone = false, realDone = false;
    // Stays at -1 until the wait on game time ends, then holds a real-time stamp, so a test can
    // measure how long the wait took on the real clock.
    double gameDoneAt = -1;
    // Suspends on game time, so a pause stretches the wait: the flag and the stamp are written
    // only once enough unpaused time has passed.
    Routine onGameTime(double s) {
        co_await wait(s);
        gameDone = true;
        gameDoneAt = time().realtimeSinceStartup;
    }
    Routine onRealTime(double s) {
        co_await waitRealtime(s);
        realDone = true;
    }
};

// A text field of the game: what it is typed, and losing the keyboard.
struct Typist : Component, TextInputTarget {
    explicit Typist(Journal& j) : journal(j) {}
    Journal& journal;
    // Records that text arrived but not what it was, which is enough for a test that expects none
    // at all.
    void onTextInput(std::string_view) override { journal.add("field:typed"); }
    void onKey(Key) override { journal.add("field:key"); }
    void onFocusLost() override { journal.add("field:blur"); }
};

// Calls a function in its update (so a test can act from inside a frame).
struct Caller : Component {
    // Empty until a test sets it, and update() then does nothing.
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

// Handed to start() and later searched for as a whole in log lines and drawn texts. It is long and
// distinctive, so a match cannot come from ordinary wording.
const char* const key =
    "k3Y-Secret_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_abcdefghij";

// Owns everything one test needs. The scene builder and the event handlers capture this, so the
// fixture has to stay where it was constructed for as long as the engine runs.
struct AdFixture {
    // Declared before the harness: members are destroyed in reverse order, so the journal is still
    // alive while the components that refer to it go away.
    Journal j;
    Harness h{[this](SceneManager& s) {
        auto build = [this](Scene& scene) {
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            // Piece spans 180 to 420 above the canvas centre and Play 500 to 700 below it, so a
            // touch meant for one cannot land on the other.
            canvas.image("Piece").at(0, 300).size(240, 240).add<TouchRecorder>(j);
            canvas.button("Play").at(0, -600).size(300, 200).onClick([this] { j.add("game:play"); });
            scene.create("Host")->add<Timers>();
            scene.create("Caller")->add<Caller>();
            scene.create("Field")->add<Typist>(j);
        };
        // Both names share one builder, so loading "Other" gives new objects under the same paths.
        s.registerScene("Game", build);
        s.registerScene("Other", build);
    }};
    // Has to follow the harness, because its initialiser asks the harness for the engine. The cast
    // to a reference throws if the engine runs another kind of network, so no test goes on against
    // the wrong one.
    LocalAdNetwork& ads = dynamic_cast<LocalAdNetwork&>(h.engine().ads());

    AdFixture() {
        h.load("Game");
        h.frames(1);
        record(ads.interstitialEvents, "interstitial");
        record(ads.rewardedEvents, "rewarded");
        ads.onStarted = [this] { j.add("started"); };
    }
    // Fills every handler of one event set with a journal writer, replacing whatever was there, so
    // calling it again undoes a test's own handlers. The handlers copy kind because the parameter
    // is gone by the time they run.
    void record(AdEvents& e, std::string kind) {
        e.loaded = [this, kind](const AdInfo& i) { j.add(kind + ":loaded:" + i.unitId); };
        e.loadFailed = [this, kind](const std::string& unit, const AdError& err) {
            // Error codes are journalled as their integer value; code() builds the expected line
            // in the same way.
            j.add(kind + ":loadFailed:" + unit + ":" + std::to_string(static_cast<int>(err.code)));
        };
        e.shown = [this, kind](const AdInfo& i) { j.add(kind + ":shown:" + i.unitId); };
        e.showFailed = [this, kind](const AdInfo& i, const AdError& err) {
            j.add(kind + ":showFailed:" + i.unitId + ":" + std::to_string(static_cast<int>(err.code)));
        };
        e.clicked = [this, kind](const AdInfo& i) { j.add(kind + ":clicked:" + i.unitId); };
        e.closed = [this, kind](const AdInfo& i) { j.add(kind + ":closed:" + i.unitId); };
        // A reward of 25 "coins" on unit R is written as rewarded:reward:R:coinsx25.
        e.rewardEarned = [this, kind](const AdInfo& i, const AdReward& r) {
            j.add(kind + ":reward:" + i.unitId + ":" + r.label + "x" + std::to_string(r.amount));
        };
        e.revenuePaid = [this, kind](const AdInfo& i) { j.add(kind + ":revenue:" + i.unitId); };
    }
    // Loads a unit and waits until it is ready.
    void ready(AdFormat f, const std::string& unit) {
        ads.load(f, unit);
        // The extra 0.05 seconds carries the clock past the fill, so readiness does not hang on
        // the exact frame the delay ends in.
        h.seconds(ads.fillDelay + 0.05);
        // A fatal assertion returns from this helper only; the test that called it carries on. It
        // also needs the function to return void. An interstitial still held by the cap fails
        // here, as it is filled but not ready.
        ASSERT_TRUE(ads.isReady(f, unit));
    }
    // Shows a ready ad and runs the frame that puts it up.
    void up(AdFormat f, const std::string& unit) {
        // Expects no other ad on screen, since a second show is refused while one is up.
        ready(f, unit);
        ads.show(f, unit);
        // show() only files the request; the ad comes up at the frame point of this frame.
        h.frames(1);
        ASSERT_TRUE(ads.coversGame());
    }
    std::string code(const char* prefix, AdErrorCode c) const {
        return std::string(prefix) + ":" + std::to_string(static_cast<int>(c));
    }
    // Gives false both for an object that does not exist and for one hidden by itself or by a
    // parent. Tests that need to tell these apart also call find().
    bool shown(const char* path) {
        Object* o = h.find(path);
        return o && o->shownInHierarchy();
    }
};

TEST(AdNetwork, LoadsFillAfterTheDelayAndEventsArriveAtTheFramePointNeverInsideACall) {
    AdFixture f;
    f.ads.fillDelay = 0.5;
    // Accepted before start: the load fills on its own delay, the started event comes at the frame point.
    f.ads.load(AdFormat::Rewarded, "R");
    f.ads.start(key, "USER_ID");
    f.ads.start(key, "USER_ID"); // starting again changes nothing
    // Neither the load nor the two starts may call back before they return.
    EXPECT_TRUE(f.j.lines.empty());
    f.h.frames(1);
    // One line for two starts: the second does not announce itself again.
    EXPECT_EQ(f.j.lines, std::vector<std::string>{"started"});
    EXPECT_TRUE(f.ads.isStarted());

    // With the one frame before it this is still short of the 0.5 second delay; the further 0.1
    // below completes it.
    f.h.seconds(0.4);
    EXPECT_FALSE(f.ads.isRewardedReady("R"));
    EXPECT_EQ(f.ads.state("R"), LocalAdNetwork::UnitState::Loading);
    f.h.seconds(0.1);
    EXPECT_TRUE(f.ads.isRewardedReady("R"));
    EXPECT_EQ(f.j.count("rewarded:loaded:R"), 1);
    EXPECT_FALSE(f.ads.isInterstitialReady("R")); // readiness is per format

    // Asked from an update, with no delay: answered later in that same frame, after the updates,
    // and never inside the call itself.
    f.ads.fillDelay = 0;
    f.j.lines.clear();
    auto* caller = f.h.get<Caller>("Caller");
    caller->onUpdate = [&] {
        f.j.add("update");
        f.ads.load(AdFormat::Interstitial, "I");
        f.ads.show(AdFormat::Interstitial, "nothing-loaded");
        f.j.add("after calls");
        // Makes this a one-shot, so the second frame run below does not issue both calls again.
        caller->onUpdate = nullptr;
    };
    // The number of the frame that frames(1) is about to run; the handler compares against it to
    // prove that the load was answered in the frame that asked.
    uint64_t frame = f.h.engine().time().frameCount + 1;
    f.ads.interstitialEvents.loaded = [&](const AdInfo& i) {
        f.j.add("interstitial:loaded:" + i.unitId);
        EXPECT_EQ(f.h.engine().time().frameCount, frame);
        f.ads.show(AdFormat::Interstitial, "I"); // a handler's call is answered at a later frame point
        f.j.add("show asked");
    };
    f.h.frames(1);
    // The failed show is reported ahead of the load although the load was asked for first. "show
    // asked" follows with no shown event between, so the show made inside the handler was not
    // answered on the spot.
    EXPECT_EQ(f.j.lines, (std::vector<std::string>{
                             "update", "after calls",
                             f.code("interstitial:showFailed:nothing-loaded", AdErrorCode::NotReady),
                             "interstitial:loaded:I", "show asked"}));
    // The show asked for by the handler is answered here, one frame later.
    f.h.frames(1);
    EXPECT_TRUE(f.j.has("interstitial:shown:I"));
}

TEST(AdNetwork, ScriptedAndRefusedShowsFailWithoutPausingTheGame) {
    struct Case {
        const char* name;
        // Runs on a fresh fixture for each case, before the journal is cleared, so events caused
        // by the set-up do not count.
        std::function<void(AdFixture&)> arrange; // leaves unit "U" to be shown
        AdErrorCode expected;
        bool usedUp; // the ready ad is gone afterwards
    };
    const Case cases[] = {
        {"not loaded", [](AdFixture&) {}, AdErrorCode::NotReady, false},
        {"still loading", [](AdFixture& f) { f.ads.loadRewarded("U"); }, AdErrorCode::NotReady, false},
        {"scripted display failure",
         [](AdFixture& f) {
             // Scripted before the unit is loaded: the load itself succeeds and the failure waits
             // for the show.
             f.ads.failNextShow("U");
             f.ready(AdFormat::Rewarded, "U");
         },
         AdErrorCode::DisplayFailed, true},
        {"loaded as the other format", [](AdFixture& f) { f.ready(AdFormat::Interstitial, "U"); },
         AdErrorCode::InvalidRequest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdFixture f;
        c.arrange(f);
        // True only in the last case, where U was loaded as an interstitial. Compared again at the
        // end to show that a refused rewarded show does not use that ad up.
        bool wasReady = f.ads.isInterstitialReady("U");
        f.j.lines.clear();
        f.ads.showRewarded("U");
        f.h.frames(1);
        // The whole journal is compared, so a stray shown, closed or revenue event would fail the
        // case as well.
        EXPECT_EQ(f.j.lines, std::vector<std::string>{f.code("rewarded:showFailed:U", c.expected)});
        EXPECT_FALSE(f.ads.coversGame());
        EXPECT_FALSE(f.h.engine().paused());
        EXPECT_EQ(f.h.find("AdScreen"), nullptr);
        // A display failure consumes the ad, so the unit has to be loaded again before another
        // show.
        if (c.usedUp) {
            EXPECT_EQ(f.ads.state("U"), LocalAdNetwork::UnitState::NotLoaded);
        }
        EXPECT_EQ(f.ads.isInterstitialReady("U"), wasReady);
    }
}

TEST(AdNetwork, ScriptedLoadFailuresReportTheirErrorThenLoadsFillAgain) {
    AdFixture f;
    // Two failures are scripted and the loop below loads twice, so the third load is the first
    // that can fill.
    f.ads.failNextLoads("I", 2, {AdErrorCode::NetworkError, "offline"});
    std::string message;
    // Takes the place of the fixture's handler, so these failures appear as "failed:I" and not in
    // the usual form.
    f.ads.interstitialEvents.loadFailed = [&](const std::string& unit, const AdError& e) {
        f.j.add("failed:" + unit);
        message = e.message;
        EXPECT_EQ(e.code, AdErrorCode::NetworkError);
    };
    for (int i = 0; i < 2; ++i) {
        f.ads.loadInterstitial("I");
        f.h.seconds(f.ads.fillDelay + 0.05);
        EXPECT_EQ(f.ads.state("I"), LocalAdNetwork::UnitState::Failed);
    }
    EXPECT_EQ(f.j.count("failed:I"), 2);
    EXPECT_EQ(message, "offline");
    f.ads.loadInterstitial("I");
    f.h.seconds(f.ads.fillDelay + 0.05);
    EXPECT_TRUE(f.ads.isInterstitialReady("I"));
    EXPECT_TRUE(f.j.has("interstitial:loaded:I"));

    // An empty unit id is refused with a clear error, and so is a rewarded load of an interstitial unit.
    f.j.lines.clear();
    f.ads.interstitialEvents.loadFailed = nullptr;
    // Puts the journal writers back, since the next checks compare complete lines.
    f.record(f.ads.interstitialEvents, "interstitial");
    f.ads.loadInterstitial("");
    f.ads.loadRewarded("I");
    f.h.frames(1);
    EXPECT_EQ(f.j.lines,
              (std::vector<std::string>{f.code("interstitial:loadFailed:", AdErrorCode::InvalidRequest),
                                        f.code("rewarded:loadFailed:I", AdErrorCode::InvalidRequest)}));
    EXPECT_TRUE(f.ads.isInterstitialReady("I")); // untouched by the refused load
}

TEST(AdNetwork, ShowWhileAnAdIsUpFailsAndTheAdUpStays) {
    AdFixture f;
    // Made ready before the rewarded ad goes up, so the refusal below can only be due to the ad on
    // screen and not to a missing load.
    f.ready(AdFormat::Interstitial, "I");
    f.up(AdFormat::Rewarded, "R");
    f.j.lines.clear();
    f.ads.showInterstitial("I");
    // Asking for the very unit that is on screen gives the same error as asking for another one.
    f.ads.showRewarded("R");
    f.h.frames(1);
    EXPECT_EQ(f.j.lines,
              (std::vector<std::string>{f.code("interstitial:showFailed:I", AdErrorCode::AlreadyShowing),
                                        f.code("rewarded:showFailed:R", AdErrorCode::AlreadyShowing)}));
    EXPECT_TRUE(f.ads.coversGame());
    EXPECT_TRUE(f.ads.isInterstitialReady("I")); // kept for a later show
    EXPECT_EQ(f.ads.state("R"), LocalAdNetwork::UnitState::Showing);
}

TEST(AdNetwork, RewardedPaysOnlyWhenWatchedToTheEnd) {
    AdFixture f;
    f.ads.reward = {"coins", 25};
    f.ads.rewardedSeconds = 5;

    // Closed early: closed, no reward.
    f.up(AdFormat::Rewarded, "R");
    // Revenue is reported as soon as the ad comes up and does not depend on how long it is
    // watched.
    EXPECT_EQ(f.j.lines,
              (std::vector<std::string>{"rewarded:loaded:R", "rewarded:shown:R", "rewarded:revenue:R"}));
    // Half a second short of the 5 second ad. The close control of a rewarded ad already works
    // during the countdown, and using it forfeits the reward.
    f.h.seconds(4.5);
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    EXPECT_TRUE(f.j.has("rewarded:closed:R"));
    EXPECT_FALSE(f.j.has("rewarded:reward:R:coinsx25"));
    EXPECT_FALSE(f.ads.coversGame());
    EXPECT_EQ(f.h.find("AdScreen"), nullptr);

    // Watched to the end: the reward once, when the countdown ends, before the player closes it.
    f.j.lines.clear();
    f.up(AdFormat::Rewarded, "R");
    // 4.9 seconds is just before the end and the 0.2 below reaches 5.1, so the reward is pinned to
    // the end of the countdown.
    f.h.seconds(4.9);
    EXPECT_FALSE(f.j.has("rewarded:reward:R:coinsx25"));
    f.h.seconds(0.2);
    EXPECT_EQ(f.j.count("rewarded:reward:R:coinsx25"), 1);
    // Compared exactly although the clock has run past the end: the bar stops at full.
    EXPECT_EQ(f.h.get<Image>("AdScreen/Progress/Fill")->fillAmount, 1.0f);
    // Leaves the finished ad up for a while, so a reward paid again on later frames would show in
    // the journal.
    f.h.seconds(3);
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    EXPECT_EQ(f.j.lines,
              (std::vector<std::string>{"rewarded:loaded:R", "rewarded:shown:R", "rewarded:revenue:R",
                                        "rewarded:reward:R:coinsx25", "rewarded:closed:R"}));
}

TEST(AdNetwork, InterstitialCloseControlAppearsAfterItsCountdownAndTheActionClicks) {
    AdFixture f;
    f.ads.interstitialCloseDelay = 3;
    f.up(AdFormat::Interstitial, "I");
    EXPECT_FALSE(f.shown("AdScreen/Card/Close"));
    EXPECT_EQ(f.h.get<Text>("AdScreen/Card/Countdown/Seconds")->text, "3");
    f.h.tap("AdScreen/Card/Close"); // hidden: the tap lands on the backdrop
    f.h.seconds(1.5);
    // The countdown rounds up: 1.5 of 3 seconds are left, which reads as 2.
    EXPECT_EQ(f.h.get<Text>("AdScreen/Card/Countdown/Seconds")->text, "2");
    EXPECT_FALSE(f.j.has("interstitial:closed:I"));

    // The action can be tapped while the close control is still hidden.
    ASSERT_TRUE(f.h.tap("AdScreen/Action"));
    EXPECT_TRUE(f.j.has("interstitial:clicked:I"));
    EXPECT_TRUE(f.ads.coversGame()); // a click leaves the ad up

    // Brings the total to the 3 second delay, when the close control takes the place of the
    // countdown.
    f.h.seconds(1.5);
    EXPECT_TRUE(f.shown("AdScreen/Card/Close"));
    EXPECT_FALSE(f.shown("AdScreen/Card/Countdown"));
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    EXPECT_EQ(f.j.count("interstitial:closed:I"), 1);
    EXPECT_FALSE(f.ads.coversGame());
}

// At most one interstitial a cap, counted from the moment the last one came up, whichever unit
// it was; a capped unit loads but is not ready and its show fails. Rewarded ads are never capped.
TEST(AdNetwork, InterstitialsAreCappedToOneACapWhileRewardedAdsAreNot) {
    AdFixture f;
    // No countdown, so the tests of the cap can close each interstitial at once.
    f.ads.interstitialCloseDelay = 0;
    // The moments used below, 59.9 and 60.05, are chosen around this default.
    ASSERT_EQ(f.ads.interstitialCap, 60);
    f.up(AdFormat::Interstitial, "I");
    const double upAt = f.h.engine().time().realtimeSinceStartup;
    // Runs up to a moment counted from when the first ad came up, so time spent on loads and taps
    // in between does not shift it. If 25 seconds have gone by, until(59.9) runs the remaining
    // 34.9.
    auto until = [&](double s) { f.h.seconds(upAt + s - f.h.engine().time().realtimeSinceStartup); };
    f.h.seconds(20); // the ad stays up for a while: the cap counts from when it came up
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    for (const char* unit : {"I", "J"}) {
        f.ads.loadInterstitial(unit);
        f.h.seconds(f.ads.fillDelay + 0.05);
        EXPECT_FALSE(f.ads.isInterstitialReady(unit)) << unit;
        EXPECT_EQ(f.ads.state(unit), LocalAdNetwork::UnitState::Capped) << unit;
    }
    f.j.lines.clear();
    f.ads.showInterstitial("J");
    f.h.frames(1);
    EXPECT_EQ(f.j.lines,
              std::vector<std::string>{f.code("interstitial:showFailed:J", AdErrorCode::NotReady)});
    EXPECT_FALSE(f.ads.coversGame());
    // Goes up inside the interstitial cap, and does not restart it: J is still released at 60
    // seconds below.
    f.up(AdFormat::Rewarded, "R");
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));

    until(59.9);
    EXPECT_FALSE(f.ads.isInterstitialReady("J")) << "still within the minute";
    until(60.05);
    // Released by time alone, with no second load.
    EXPECT_TRUE(f.ads.isInterstitialReady("J"));
    EXPECT_EQ(f.ads.state("J"), LocalAdNetwork::UnitState::Ready);
    f.up(AdFormat::Interstitial, "J");
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));

    f.ads.interstitialCap = 0; // lifted: one after another
    // Passes only with the cap lifted, as J came up moments before.
    f.up(AdFormat::Interstitial, "I");
}

TEST(AdNetwork, GameTimeStandsStillWhileAnAdIsUpAndRealTimeRunsOn) {
    AdFixture f;
    // Loaded before the timers start, so the wait for the fill does not use up their one second.
    f.ready(AdFormat::Rewarded, "R");
    auto* timers = f.h.get<Timers>("Host");
    timers->startRoutine(timers->onGameTime(1.0));
    timers->startRoutine(timers->onRealTime(1.0));
    // Half of both waits is over when the ad comes up, which leaves the game timer 0.5 seconds it
    // cannot spend.
    f.h.seconds(0.5);
    f.ads.showRewarded("R");
    f.h.frames(1);
    ASSERT_TRUE(f.h.engine().paused());
    double gameTime = f.h.engine().time().time;
    // Long enough for the real-time wait to end, and for the game-time wait too if its clock were
    // still running.
    f.h.seconds(3);
    EXPECT_EQ(f.h.engine().time().time, gameTime);
    EXPECT_EQ(f.h.engine().time().deltaTime, 0);
    EXPECT_FALSE(timers->gameDone);
    EXPECT_TRUE(timers->realDone);

    // The scene may change under the ad: the overlay is kept and still closes.
    f.h.load("Other");
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    EXPECT_FALSE(f.h.engine().paused());
    // The earlier pointer belongs to the scene that was replaced, and so do its unfinished
    // routines.
    timers = f.h.get<Timers>("Host");
    timers->startRoutine(timers->onGameTime(0.5));
    double resumedAt = f.h.engine().time().realtimeSinceStartup;
    f.h.seconds(0.6);
    EXPECT_TRUE(timers->gameDone);
    // The routine wakes on a frame and not at the exact instant, hence the tolerance.
    EXPECT_NEAR(timers->gameDoneAt - resumedAt, 0.5, 0.02);
    EXPECT_GT(f.h.engine().time().time, gameTime);
}

TEST(AdNetwork, TheTouchInProgressIsCancelledAndTouchesReachOnlyTheAd) {
    AdFixture f;
    f.ready(AdFormat::Interstitial, "I");
    Input& in = f.h.engine().input();
    Vec2 p = f.h.screenPoint(*f.h.find("Piece"));
    in.pointerDown(0, p);
    f.h.frames(1);
    // Moves far enough to turn the press into a drag, so the ad has both a press and a drag to
    // cancel.
    in.pointerMove(0, p + Vec2{0, -60});
    f.h.frames(1);
    ASSERT_TRUE(f.j.has("piece:begin"));
    // Gives the field the keyboard, so that losing it can be observed when the ad appears.
    in.focus(*f.h.get<Typist>("Field"));
    f.j.lines.clear();

    f.ads.showInterstitial("I");
    f.h.frames(2); // up, then the cancel is dispatched
    // The keyboard is taken before the ad is announced. The held finger gets its up and its end of
    // drag without having been lifted, so the piece is not left in mid-drag.
    EXPECT_EQ(f.j.lines, (std::vector<std::string>{"field:blur", "interstitial:shown:I",
                                                   "interstitial:revenue:I", "piece:up", "piece:end"}));
    // From here to the drag below, each kind of input is aimed at the game while the ad covers it:
    // text, a key, the old finger, a tap and a new drag.
    in.textInput("x");
    in.key(Key::Enter);
    in.pointerMove(0, p + Vec2{0, -160});
    f.h.frames(1);
    in.pointerUp(0, p + Vec2{0, -160});
    f.h.frames(1);
    f.h.tap("Canvas/Play");
    f.h.drag("Piece", "Canvas/Play", 3);
    EXPECT_EQ(f.j.lines.size(), 5u); // nothing more reached the game

    f.h.seconds(3);
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    // The same tap that was swallowed under the ad reaches the button once the ad is closed.
    f.h.tap("Canvas/Play");
    EXPECT_TRUE(f.j.has("game:play"));
}

TEST(AdNetwork, BannerStripShowsAtItsPositionInItsColourAndHides) {
    struct Case {
        BannerPosition position;
        float left, bottom, width; // canvas pixels
    };
    // The canvas is 1080 by 1920 and the strip 168 high. At the top its lower edge is at 1920 -
    // 168 = 1752, and centred at 960 - 84 = 876. Corner strips are 720 wide, so one on the right
    // starts at 1080 - 720 = 360.
    const Case cases[] = {
        {BannerPosition::BottomCenter, 0, 0, 1080},       {BannerPosition::TopCenter, 0, 1920 - 168, 1080},
        {BannerPosition::Centered, 0, 960 - 84, 1080},    {BannerPosition::BottomLeft, 0, 0, 720},
        {BannerPosition::TopRight, 360, 1920 - 168, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bannerPositionName(c.position));
        AdFixture f;
        const Color grey{0.5f, 0.5f, 0.5f, 1};
        f.ads.createBanner("B", c.position);
        f.ads.setBannerBackgroundColor("B", grey);
        f.ads.showBanner("B");
        f.h.frames(1);
        ASSERT_TRUE(f.ads.bannerShown("B"));
        Object* strip = f.h.find("AdBanner/Strip");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->get<Image>()->color, grey);
        Rect r = strip->localRect();
        // Both corners go through world space to canvas pixels, so the check does not depend on
        // how the strip is anchored inside its parents.
        Vec2 lo = Screen::worldToCanvas(strip->transformPoint({r.x, r.y}));
        Vec2 hi = Screen::worldToCanvas(strip->transformPoint({r.right(), r.top()}));
        EXPECT_NEAR(lo.x, c.left, 0.5);
        EXPECT_NEAR(lo.y, c.bottom, 0.5);
        EXPECT_NEAR(hi.x - lo.x, c.width, 0.5);
        EXPECT_NEAR(hi.y - lo.y, 168, 0.5);
        // The strip is there at once, the ad in it once filled.
        EXPECT_FALSE(f.shown("AdBanner/Strip/Card"));
        f.h.seconds(f.ads.fillDelay);
        EXPECT_TRUE(f.shown("AdBanner/Strip/Card"));

        f.h.load("Other"); // kept across scene loads
        EXPECT_TRUE(f.ads.bannerShown("B"));
        f.ads.hideBanner("B");
        f.h.frames(1);
        EXPECT_FALSE(f.ads.bannerShown("B"));
        EXPECT_FALSE(f.shown("AdBanner"));
        // Hiding keeps the banner, so it can be shown again without being created again.
        f.ads.showBanner("B");
        f.h.frames(1);
        EXPECT_TRUE(f.ads.bannerShown("B"));
    }

    AdFixture f;
    // Showing an unknown banner raises no error to the caller; the log line is what tells of it.
    LogCapture log;
    f.ads.showBanner("never-created");
    f.h.frames(1);
    EXPECT_TRUE(log.contains("no banner was created for unit \"never-created\""));
    EXPECT_EQ(f.h.find("AdBanner"), nullptr);
}

// Every picture drawn under root.
std::vector<const Image*> imagesUnder(Object& root) {
    // Collects depth first, the root included, and does not skip hidden objects. The pointers are
    // borrowed from the scene and last only as long as the overlay.
    std::vector<const Image*> found;
    if (const Image* im = root.get<Image>()) found.push_back(im);
    for (Object* child : root.children())
        for (const Image* im : imagesUnder(*child))
            found.push_back(im);
    return found;
}

// The views draw the look they are given: before one is set, untextured quads; after, its pictures
// in their tints, its colours and fonts, and its ads in turn, wrapping round.
TEST(AdNetwork, TheViewsDrawTheLookTheyAreGivenAndArePlainWithoutOne) {
    {
        AdFixture f;
        f.ads.createBanner("B", BannerPosition::BottomCenter);
        f.ads.showBanner("B");
        f.up(AdFormat::Rewarded, "R");
        f.h.seconds(f.ads.fillDelay);
        for (const char* root : {"AdScreen", "AdBanner"}) {
            std::vector<const Image*> images = imagesUnder(*f.h.find(root));
            // Keeps the loop below from passing on an overlay that has no pictures.
            EXPECT_GE(images.size(), 3u) << root;
            for (const Image* im : images)
                EXPECT_EQ(im->sprite.texture, 0u) << root << ": " << im->object().name;
        }
    }

    // Three different colours, so one applied in the wrong place is caught.
    const Color tint = Color::rgba8(10, 20, 30), ink = Color::rgba8(40, 50, 60),
                sky = Color::rgba8(70, 80, 90);
    LocalAdLook look;
    look.card = {textureId("look_card"), tint};
    look.closeButton = {textureId("look_close"), tint};
    look.title = ink;
    look.boldFont = "look_bold";
    look.regularFont = "look_regular";
    look.creatives = {{"First", "the first", "1st", {textureId("look_first"), Color::white()}, sky},
                      {"Second", "the second", "2nd", {textureId("look_second"), Color::white()}, sky}};
    AdFixture f;
    f.ads.setLook(look);
    f.ads.interstitialCloseDelay = 0;
    f.ads.interstitialCap = 0; // one ad after another
    f.up(AdFormat::Interstitial, "I");
    f.h.frames(1);
    EXPECT_EQ(f.h.get<Image>("AdScreen/Card")->sprite.texture, textureId("look_card"));
    EXPECT_EQ(f.h.get<Image>("AdScreen/Card")->color, tint);
    EXPECT_EQ(f.h.get<Image>("AdScreen/Card/Close")->sprite.texture, textureId("look_close"));
    // The backdrop takes its colour from the ad being shown, while the card and its tint come from
    // the look.
    EXPECT_EQ(f.h.get<Image>("AdScreen/Backdrop")->color, sky);
    EXPECT_EQ(f.h.get<Image>("AdScreen/Card/Picture")->sprite.texture, textureId("look_first"));
    const Text* title = f.h.get<Text>("AdScreen/Card/Title");
    EXPECT_EQ(title->text, "First");
    EXPECT_EQ(title->font, "look_bold");
    EXPECT_EQ(title->color, ink);
    EXPECT_EQ(f.h.get<Text>("AdScreen/Card/Tagline")->font, "look_regular");

    std::vector<std::string> names;
    // Each pass reads the title on screen, closes that ad and puts up the next. The passes read
    // First, Second and then First again; the last pass also empties the list, so the ad read
    // after the loop is the sample.
    for (int i = 0; i < 3; ++i) {
        names.push_back(f.h.get<Text>("AdScreen/Card/Title")->text);
        ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
        if (i == 2) {
            look.creatives.clear(); // no ads of its own: the sample one
            f.ads.setLook(look);
        }
        f.up(AdFormat::Interstitial, "I");
        f.h.frames(1);
    }
    names.push_back(f.h.get<Text>("AdScreen/Card/Title")->text);
    // A default-constructed AdCreative is the sample ad.
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "First", AdCreative{}.name}));
}

TEST(AdNetwork, DebuggerListsTheUnitsAndTheirStateAndPausesTheGame) {
    AdFixture f;
    f.ads.start(key, "USER_ID");
    // F is asked for first and fails during the wait for R below, which leaves it in the failed
    // state for the listing.
    f.ads.failNextLoads("F", 1);
    f.ads.loadInterstitial("F");
    f.ready(AdFormat::Rewarded, "R");
    f.ready(AdFormat::Interstitial, "S");
    f.ads.createBanner("B", BannerPosition::BottomCenter);
    f.ads.showInterstitial("S");
    f.h.frames(1);
    f.h.seconds(3);
    // Asked for just before the debugger opens, so L is still loading when the rows are read.
    f.ads.loadInterstitial("L");
    f.ads.showMediationDebugger();
    f.h.frames(1);
    ASSERT_TRUE(f.ads.debuggerOpen());

    std::vector<std::pair<std::string, std::string>> rows;
    for (Object* row : f.h.find("AdDebugger/Panel/Rows")->children())
        rows.emplace_back(row->child("Label")->get<Text>()->text, row->child("State")->get<Text>()->text);
    // The order is part of the check: the network's own rows, then banners, then the other units
    // in the order they were first loaded. B was created after S and is still listed ahead of F.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Local ad network", "started"},       {"SDK key", "given"},          {"User id: USER_ID", ""},
        {"Banner B, bottom centre", "hidden"}, {"Interstitial F", "failed"},  {"Rewarded R", "ready"},
        {"Interstitial S", "showing"},         {"Interstitial L", "loading"},
    };
    EXPECT_EQ(rows, expected);

    // Rows follow the state while it is open (L fills while S has just been shown: it is held by
    // the cap); the ad under the debugger stays up after it closes.
    f.h.seconds(f.ads.fillDelay);
    // The last row is L, the unit loaded last.
    EXPECT_EQ(f.h.find("AdDebugger/Panel/Rows")->children().back()->child("State")->get<Text>()->text,
              "capped");
    ASSERT_TRUE(f.h.tap("AdDebugger/Panel/Close"));
    EXPECT_FALSE(f.ads.debuggerOpen());
    EXPECT_EQ(f.h.find("AdDebugger"), nullptr);
    // Still paused on account of S; the pause ends when that ad is closed too.
    EXPECT_TRUE(f.h.engine().paused());
    ASSERT_TRUE(f.h.tap("AdScreen/Card/Close"));
    EXPECT_FALSE(f.h.engine().paused());

    // With no ad on screen, the debugger alone is enough to pause the game.
    f.ads.showMediationDebugger();
    f.h.frames(1);
    EXPECT_TRUE(f.h.engine().paused());
}

TEST(AdNetwork, TheKeyIsNeverWrittenToTheLogNorShown) {
    // Set up before the fixture, so lines logged while the engine starts are searched as well.
    LogCapture log;
    AdFixture f;
    f.ads.start(key, "USER_ID");
    // The calls from here on take the network through a failed load, a banner, the debugger, a
    // refused show and an unknown banner, to draw log lines from many paths.
    f.ads.failNextLoads("R", 1);
    f.ads.loadRewarded("R");
    f.ads.createBanner("B", BannerPosition::TopCenter);
    f.ads.showBanner("B");
    f.ads.showMediationDebugger();
    f.h.seconds(1);
    f.ads.showRewarded("R");
    f.ads.hideBanner("missing");
    f.h.frames(2);

    // With nothing logged the search below would pass without having checked a line.
    ASSERT_FALSE(log.lines.empty());
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    // Nor on screen: the debugger says only that a key was given.
    bool saidGiven = false;
    for (const DrawText& t : f.h.engine().drawList().texts) {
        EXPECT_EQ(std::string(t.text).find(key), std::string::npos);
        // Proves that the debugger's row about the key was drawn, so not finding the key among the
        // texts means something.
        saidGiven = saidGiven || t.text == "given";
    }
    EXPECT_TRUE(saidGiven);
}

TEST(AdNetwork, AReplacedNetworkTakesItsOverlayAndPauseWithIt) {
    AdFixture f;
    f.up(AdFormat::Rewarded, "R");
    // From here the fixture's ads still refers to the replaced network, so the last check asks the
    // engine for the current one.
    f.h.engine().setAds(nullptr);
    f.h.frames(1);
    EXPECT_FALSE(f.h.engine().paused());
    EXPECT_EQ(f.h.find("AdScreen"), nullptr);
    // The engine still hands out a network after being given null, and that one covers nothing.
    EXPECT_FALSE(f.h.engine().ads().coversGame());
}

} // namespace
} // namespace pp::test
