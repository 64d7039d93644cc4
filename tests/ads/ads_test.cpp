#include "ads/ad_calls.h"
#include "ads/calling_ad_int.h"
#include "ads/interstitial_manager.h"
#include "content/ads_object.h"
#include "content/config.h"
#include "platform/headless/harness.h"
#include "platform/local_ad_network.h"
#include "platform/log.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pp {
namespace {

// A stand-in for the game's rewarded requesters (an item's lock, the multi-mode button).
struct Lock : Component, RewardReceiver {
    explicit Lock(std::vector<std::string>& p) : paid(p) {}
    std::vector<std::string>& paid;
    void press(std::string_view id) {
        if (AdCalls::instance) AdCalls::instance->ShowRewarded(id, *this);
    }
    void OnReward(std::string_view id) override { paid.push_back(object().name + ":" + std::string(id)); }
};

// A network that answers loads as told and records every call with the game time and scene.
struct ScriptedAds : AdNetwork {
    enum class Answer { Fill, Fail, Hold };
    struct Call {
        std::string what;
        double at = 0;
        std::string scene;
    };

    explicit ScriptedAds(Engine& e) : engine(e) {}
    Engine& engine;
    Answer answer[2] = {Answer::Fill, Answer::Fill}; // by format: interstitial, rewarded
    std::vector<Call> calls;
    std::vector<std::function<void()>> queued; // delivered at the next pump
    std::vector<AdFormat> held;
    bool rewardedReady = false;

    static int slot(AdFormat f) { return f == AdFormat::Interstitial ? 0 : 1; }
    void record(std::string what) {
        calls.push_back({std::move(what), engine.time().time, engine.scenes().activeName()});
    }
    std::vector<Call> of(std::string_view what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
    void answerLoad(AdFormat f, bool fill) {
        queued.push_back([this, f, fill] {
            if (fill) {
                if (f == AdFormat::Rewarded) rewardedReady = true;
                if (auto h = events(f).loaded) h(AdInfo{"unit", f, "scripted", "", 0});
            } else if (auto h = events(f).loadFailed) {
                h("unit", AdError{AdErrorCode::NoFill, "no fill"});
            }
        });
    }
    // Answers the loads being held.
    void release(AdFormat f, bool fill) {
        size_t n = std::erase(held, f);
        for (size_t i = 0; i < n; ++i)
            answerLoad(f, fill);
    }

    void start(std::string_view, std::string_view) override { record("start"); }
    bool isStarted() const override { return true; }
    void createBanner(std::string_view, BannerPosition) override {}
    void setBannerBackgroundColor(std::string_view, Color) override {}
    void showBanner(std::string_view) override {}
    void hideBanner(std::string_view) override {}
    void load(AdFormat f, std::string_view) override {
        record(std::string("load ") + adFormatName(f));
        if (answer[slot(f)] == Answer::Hold)
            held.push_back(f);
        else
            answerLoad(f, answer[slot(f)] == Answer::Fill);
    }
    // An interstitial is always at hand, so every request shows up as a show call.
    bool isReady(AdFormat f, std::string_view) const override {
        return f == AdFormat::Interstitial || rewardedReady;
    }
    void show(AdFormat f, std::string_view) override {
        record(std::string("show ") + adFormatName(f));
        if (f == AdFormat::Rewarded) rewardedReady = false;
    }
    void showMediationDebugger() override {}
    bool coversGame() const override { return false; }
    void pump() override {
        auto now = std::move(queued);
        queued.clear();
        for (auto& fn : now)
            fn();
    }
};

// The advertising object as the first scene builds it, a shop with two locked items and a pause
// point, and a street to walk off to. The network is the local one unless a scripted one is asked.
struct World {
    enum class Network { Local, Scripted };
    std::vector<std::string> paid;
    std::function<void(Scene&)> boot = [](Scene& scene) { buildAdsObject(scene)->setShown(true); };
    Harness h;
    ScriptedAds* scripted = nullptr;
    LocalAdNetwork* local = nullptr;

    explicit World(Network n = Network::Local, double step = 1.0 / 60.0)
        : h([this](SceneManager& s) { registerScenes(s); }, step) {
        if (n == Network::Scripted) {
            auto net = std::make_unique<ScriptedAds>(h.engine());
            scripted = net.get();
            h.engine().setAds(std::move(net));
        } else {
            local = &dynamic_cast<LocalAdNetwork&>(h.engine().ads());
            local->fillDelay = 0.1;
            local->rewardedSeconds = 1;
        }
    }
    void registerScenes(SceneManager& s) {
        s.registerScene("Boot", [this](Scene& scene) { boot(scene); });
        s.registerScene("Shop", [this](Scene& scene) {
            scene.create("ItemA")->add<Lock>(paid);
            scene.create("ItemB")->add<Lock>(paid);
            Object* pause = scene.create("PausePoint");
            pause->add<callingAdInt>();
            pause->setShown(false);
        });
        s.registerScene("Street", [this](Scene& scene) { scene.create("ItemA")->add<Lock>(paid); });
    }
    // Boots (the ads start at the first frame), lets the first loads fill and opens the shop.
    void open(bool withAds = true) {
        h.load(withAds ? "Boot" : "Street");
        h.seconds(0.25);
        h.load("Shop");
    }
    Lock* lock(const char* name) { return h.get<Lock>(name); }
    Object* overlay() { return h.find("canvasObject"); }
    bool overlayShown() {
        Object* o = overlay();
        return o && o->shownInHierarchy();
    }
    double now() { return h.engine().time().time; }
    // Runs frames while pred holds (at most limit seconds); returns the game time it stopped at.
    double runWhile(const std::function<bool()>& pred, double limit) {
        double end = h.engine().time().realtimeSinceStartup + limit;
        while (pred() && h.engine().time().realtimeSinceStartup < end)
            h.frames(1);
        return now();
    }
    // The rewarded ad of the local network on screen.
    bool rewardedUp() { return local->state(config::rewardedAdUnitId) == LocalAdNetwork::UnitState::Showing; }
};

std::vector<double> gaps(const std::vector<ScriptedAds::Call>& calls) {
    std::vector<double> out;
    for (size_t i = 1; i < calls.size(); ++i)
        out.push_back(calls[i].at - calls[i - 1].at);
    return out;
}

void expectGaps(const std::vector<double>& got, const std::vector<double>& want, double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "retry " << i + 1;
}

// --- start

TEST(AdCalls, StartsWithTheConfiguredSettingsShowsTheBannerAndNeverLogsTheKey) {
    LogCapture log;
    World w;
    w.local->failNextLoads(config::interstitialAdUnitId, 1);
    w.open();
    w.h.seconds(3);
    AdCalls::instance->ShowMediationDebugger(); // it shows whether a key was given, not the key
    w.h.frames(2);
    EXPECT_TRUE(w.local->debuggerOpen());
    EXPECT_TRUE(log.contains("initialised"));
    EXPECT_TRUE(log.contains("interstitial failed to Load"));
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.find(config::adSdkKey), std::string::npos) << line;
    EXPECT_TRUE(w.local->bannerShown(config::bannerAdUnitId));
    EXPECT_EQ(w.local->state(config::interstitialAdUnitId), LocalAdNetwork::UnitState::Ready) << "retried";
    EXPECT_EQ(w.local->state(config::rewardedAdUnitId), LocalAdNetwork::UnitState::Ready);
}

// --- retries

TEST(AdCalls, RetryDelaysDoubleUpToSixtyFourSecondsOfGameTime) {
    World w(World::Network::Scripted, 0.05);
    w.scripted->answer[ScriptedAds::slot(AdFormat::Rewarded)] = ScriptedAds::Answer::Fail;
    w.scripted->answer[ScriptedAds::slot(AdFormat::Interstitial)] = ScriptedAds::Answer::Hold;
    w.h.engine().setTimeScale(0.5); // real time runs twice as fast: the delays are game time
    w.h.load("Boot");
    w.runWhile([&] { return w.scripted->of("load rewarded").size() < 8; }, 500);
    expectGaps(gaps(w.scripted->of("load rewarded")), {2, 4, 8, 16, 32, 64, 64}, 0.03);
    EXPECT_EQ(AdCalls::instance->retryAttempt, 8) << "the eighth load has failed too";
}

TEST(AdCalls, OneRetryCounterServesBothKindsAndASuccessOfEitherResetsIt) {
    LogCapture log;
    World w(World::Network::Scripted, 0.05);
    ScriptedAds& net = *w.scripted;
    net.answer[ScriptedAds::slot(AdFormat::Rewarded)] = ScriptedAds::Answer::Fail;
    net.answer[ScriptedAds::slot(AdFormat::Interstitial)] = ScriptedAds::Answer::Hold;
    w.h.load("Boot");
    w.h.frames(1);
    double t0 = w.now();
    // Rewarded fails at t0, t0+2, t0+6; then the interstitial fails too (the counter goes to 4), and
    // its retry fills at t0+23, which brings the rewarded delay back to 2 s.
    w.runWhile([&] { return w.now() < t0 + 7; }, 10);
    net.answer[ScriptedAds::slot(AdFormat::Interstitial)] = ScriptedAds::Answer::Fill;
    net.release(AdFormat::Interstitial, false);
    double failedAt = w.now();
    w.runWhile([&] { return net.of("load rewarded").size() < 6; }, 60);
    expectGaps(gaps(net.of("load rewarded")), {2, 4, 8, 32, 2}, 0.06);
    auto interstitials = net.of("load interstitial");
    ASSERT_EQ(interstitials.size(), 2u);
    EXPECT_NEAR(interstitials[1].at - failedAt, 16, 0.06);
    int failureLines = 0;
    for (const auto& [level, line] : log.lines)
        failureLines += line.find("failed to Load") != std::string::npos;
    EXPECT_EQ(failureLines, 1) << "only interstitial failures are logged";
}

// --- rewards

TEST(Rewards, OnlyTheItemThatAskedIsPaidAndOnlyOncePerAd) {
    World w;
    w.open();
    Lock* a = w.lock("ItemA");
    Lock* b = w.lock("ItemB");
    b->press("unlockItem");
    w.h.frames(1);
    ASSERT_TRUE(w.rewardedUp());
    // While that ad is on screen: another request does not take it over, and a requester that is
    // only hidden is still there to be paid.
    a->press("unlockMultiMode");
    b->object().setShown(false);
    w.h.seconds(1.1);
    EXPECT_EQ(w.paid, std::vector<std::string>{"ItemB:unlockItem"});
    AdCalls::instance->RewardUser(); // the same ad reported again
    EXPECT_EQ(w.paid.size(), 1u) << "a payout uses the request up";
    EXPECT_EQ(AdCalls::instance->reward, "unlockMultiMode") << "the last request's id is kept";
}

TEST(Rewards, EachRewardIdIsSentAndPaysItsRequesterAnUnknownOneNothing) {
    World w;
    std::vector<std::string> sent;
    AdCalls::OnRewardCompleted = [&](std::string_view id) { sent.emplace_back(id); };
    struct Unlisten {
        ~Unlisten() { AdCalls::OnRewardCompleted = {}; }
    } unlisten;
    w.open();
    const std::pair<const char*, bool> cases[] = {
        {"unlockItem", true}, {"unlockMultiMode", true}, {"reward", true}, {"coins", false}};
    for (const auto& [id, pays] : cases) {
        w.paid.clear();
        w.lock("ItemA")->press(id);
        w.h.frames(1);
        ASSERT_TRUE(w.rewardedUp()) << id;
        w.h.seconds(1.1);
        EXPECT_EQ(w.paid.size(), pays ? 1u : 0u) << id;
        ASSERT_TRUE(w.h.tap("AdScreen/Card/Close")) << w.h.lastError();
        w.h.seconds(0.25); // closed, and the next ad loaded
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"unlockItem", "unlockMultiMode", "reward", "coins"}));
}

TEST(Rewards, ARewardEarnedAfterItsSceneWasLeftPaysNothing) {
    World w;
    w.open();
    w.lock("ItemA")->press("unlockItem");
    w.h.frames(1);
    ASSERT_TRUE(w.rewardedUp());
    w.h.load("Street"); // the street has an item of the same kind and name
    w.h.seconds(1.1);
    EXPECT_TRUE(w.paid.empty());
}

TEST(Rewards, ARewardedAdClosedEarlyPaysNothingAndReloads) {
    World w;
    w.open();
    Lock* a = w.lock("ItemA");
    a->press("unlockItem");
    w.h.frames(1);
    ASSERT_TRUE(w.rewardedUp());
    w.h.seconds(0.5);
    ASSERT_TRUE(w.h.tap("AdScreen/Card/Close")) << w.h.lastError();
    w.h.seconds(1.5);
    EXPECT_TRUE(w.paid.empty());
    ASSERT_EQ(w.local->state(config::rewardedAdUnitId), LocalAdNetwork::UnitState::Ready) << "reloaded";
    // The next ad is a request of its own and pays.
    a->press("unlockItem");
    w.h.seconds(1.1);
    EXPECT_EQ(w.paid, std::vector<std::string>{"ItemA:unlockItem"});
}

// --- interstitial pacing

TEST(Pacing, TwoPausePointsOneSecondApartGiveOneOverlayAndOneRequest) {
    World w(World::Network::Scripted);
    w.open();
    double t0 = w.now();
    interstitialManager::instance->showInterstitial_Pause(false);
    w.h.seconds(1);
    interstitialManager::instance->showInterstitial_Pause(false);
    double hiddenAt = w.runWhile([&] { return w.overlayShown(); }, 5);
    EXPECT_NEAR(hiddenAt - t0, 3, 0.02);
    w.h.seconds(2); // the second delay ends too
    auto shows = w.scripted->of("show interstitial");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NEAR(shows[0].at - t0, 3, 0.02);
}

// The network caps interstitials at one a minute; the pacing is unchanged: every pause point still
// shows its 3 s cover and asks, and a capped request finds nothing ready.
TEST(Pacing, TwoPausePointsTwentySecondsApartShowOneAdAndTheCoverBothTimes) {
    World w;
    w.open();
    w.h.seconds(1);
    const double start = w.h.engine().time().realtimeSinceStartup;
    int ads = 0;
    auto pausePoint = [&](const char* when) {
        interstitialManager::instance->showInterstitial_Pause(false);
        EXPECT_TRUE(w.overlayShown()) << when;
        w.h.seconds(3.05);
        EXPECT_FALSE(w.overlayShown()) << when;
        w.h.frames(1);
        if (w.local->fullScreenUp()) {
            ++ads;
            w.h.seconds(w.local->interstitialCloseDelay);
            EXPECT_TRUE(w.h.tap("AdScreen/Card/Close")) << when;
        }
    };
    pausePoint("first");
    w.h.seconds(start + 20 - w.h.engine().time().realtimeSinceStartup);
    pausePoint("20 s later");
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(w.local->state(config::interstitialAdUnitId), LocalAdNetwork::UnitState::Capped);
    w.h.seconds(start + 62 - w.h.engine().time().realtimeSinceStartup);
    pausePoint("a minute after the first ad"); // that came up at 3 s; this one asks at 65 s
    EXPECT_EQ(ads, 2);
}

TEST(Pacing, OnlyTheRealTimeDelayRunsWhileTimeStandsStill) {
    for (bool pausePanel : {true, false}) {
        World w(World::Network::Scripted);
        w.open();
        w.h.engine().setTimeScale(0);
        interstitialManager::instance->showInterstitial_Pause(pausePanel);
        w.h.seconds(3.05);
        EXPECT_EQ(w.overlayShown(), !pausePanel) << pausePanel;
        EXPECT_EQ(w.scripted->of("show interstitial").size(), pausePanel ? 1u : 0u) << pausePanel;
        w.h.engine().setTimeScale(1);
        w.h.seconds(3.05);
        EXPECT_FALSE(w.overlayShown()) << pausePanel;
        EXPECT_EQ(w.scripted->of("show interstitial").size(), 1u) << pausePanel;
    }
}

TEST(Pacing, APausePointSurvivesASceneChangeAndItsInterstitialFollowsInTheNewScene) {
    World w;
    w.open();
    w.h.find("PausePoint")->setShown(true); // a pause point made by showing an object
    ASSERT_TRUE(w.overlayShown());
    w.h.seconds(1);
    w.h.load("Street");
    w.h.seconds(1);
    EXPECT_TRUE(w.overlayShown());
    w.h.seconds(1.05);
    EXPECT_FALSE(w.overlayShown());
    EXPECT_EQ(w.h.scenes().activeName(), "Street");
    EXPECT_EQ(w.local->state(config::interstitialAdUnitId), LocalAdNetwork::UnitState::Showing);
    EXPECT_TRUE(w.local->coversGame());
}

// --- without the advertising objects

TEST(NoAdvertisingObject, TheGamePlaysOn) {
    // No Ads at all, and the pacing object without its controller.
    for (bool pacingOnly : {false, true}) {
        World w(World::Network::Scripted);
        w.boot = [](Scene& scene) {
            Object* ads = buildAdsObject(scene);
            ads->child("AdCalls")->setShown(false);
            ads->setShown(true);
        };
        w.open(pacingOnly);
        ASSERT_EQ(AdCalls::instance, nullptr);
        ASSERT_EQ(interstitialManager::instance != nullptr, pacingOnly);
        w.h.find("PausePoint")->setShown(true);
        w.lock("ItemA")->press("unlockItem");
        EXPECT_EQ(w.overlayShown(), pacingOnly);
        w.h.seconds(3.1);
        EXPECT_FALSE(w.overlayShown());
        EXPECT_TRUE(w.scripted->calls.empty());
        EXPECT_TRUE(w.paid.empty());
        EXPECT_EQ(w.h.scenes().activeName(), "Shop");
    }
}

} // namespace
} // namespace pp
