#include "ads/ad_calls.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/single_instance.h"

#include <algorithm>
#include <climits>

namespace pp {

namespace {
// The banner's background behind its ad: grey.
constexpr Color bannerBackground{0.5f, 0.5f, 0.5f, 1};

// A requester counts as there while it lives in the scene on screen (or among the kept objects)
// and is not about to be destroyed. Hidden is still there: a hidden lock is still paid.
bool stillThere(const Component& c) {
    const Object& o = c.object();
    if (o.destroyRequested()) return false;
    const SceneManager& scenes = c.engine().scenes();
    return &o.scene() == scenes.active() || &o.scene() == &scenes.kept();
}
} // namespace

AdNetwork& AdCalls::ads() const {
    return engine().ads();
}

double AdCalls::retryDelay(int attempts) {
    return static_cast<double>(1 << std::clamp(attempts, 0, 6));
}

void AdCalls::start() {
    if (!claimSingleInstance(instance, this)) return;
    AdNetwork& net = ads();
    net.onStarted = [] { Log::info("ads: the ad SDK is initialised; ads start loading"); };
    net.start(sdkKey, userId);
    // Loads and the banner do not wait for the started event.
    setUpRewarded();
    setUpInterstitial();
    setUpBanner();
}

void AdCalls::onDestroy() {
    if (!instance.refersTo(this)) return;
    // The network outlives this component in tests and tools: leave it no handler pointing here.
    AdNetwork& net = ads();
    net.onStarted = {};
    net.interstitialEvents = {};
    net.rewardedEvents = {};
}

void AdCalls::setUpRewarded() {
    AdEvents& e = ads().rewardedEvents;
    e = {};
    e.loaded = [this](const AdInfo&) { retryAttempt = 0; };
    e.loadFailed = [this](const std::string&, const AdError&) { loadFailed(AdFormat::Rewarded); };
    e.showFailed = [this](const AdInfo&, const AdError&) {
        rewardedGone();
        ads().loadRewarded(RewardadUnitId);
    };
    e.closed = [this](const AdInfo&) {
        rewardedGone();
        ads().loadRewarded(RewardadUnitId);
    };
    e.rewardEarned = [this](const AdInfo&, const AdReward&) { RewardUser(); };
    // Shown, clicked and revenue paid need nothing.
    ads().loadRewarded(RewardadUnitId);
}

void AdCalls::setUpInterstitial() {
    AdEvents& e = ads().interstitialEvents;
    e = {};
    e.loaded = [this](const AdInfo&) { retryAttempt = 0; };
    e.loadFailed = [this](const std::string&, const AdError& error) {
        Log::warning("ads: interstitial failed to Load (" + error.message + ")");
        loadFailed(AdFormat::Interstitial);
    };
    e.showFailed = [this](const AdInfo&, const AdError&) { ads().loadInterstitial(InterstitialadUnitId); };
    e.closed = [this](const AdInfo&) { ads().loadInterstitial(InterstitialadUnitId); };
    ads().loadInterstitial(InterstitialadUnitId);
}

void AdCalls::setUpBanner() {
    AdNetwork& net = ads();
    net.createBanner(bannerAdUnitId, BannerPosition1);
    net.setBannerBackgroundColor(bannerAdUnitId, bannerBackground);
    net.showBanner(bannerAdUnitId);
}

void AdCalls::loadFailed(AdFormat format) {
    if (retryAttempt < INT_MAX) ++retryAttempt;
    startRoutine(retryLoad(format, retryDelay(retryAttempt)));
}

Routine AdCalls::retryLoad(AdFormat format, double delay) {
    co_await wait(delay);
    ads().load(format, format == AdFormat::Rewarded ? RewardadUnitId : InterstitialadUnitId);
}

// --- requests

void AdCalls::requestRewarded(std::string_view id, Component& requester, RewardReceiver& receiver) {
    reward = std::string(id);
    // The ad on screen keeps the record it was shown for.
    if (rewardedUp_) return;
    if (!ads().isRewardedReady(RewardadUnitId)) return;
    record_ = RewardRecord{reward, Weak<Component>(&requester), &receiver};
    rewardedUp_ = true;
    ads().showRewarded(RewardadUnitId);
}

bool AdCalls::IsRewardedReady() const {
    return !rewardedUp_ && ads().isRewardedReady(RewardadUnitId);
}

void AdCalls::rewardedGone() {
    rewardedUp_ = false;
    record_.reset(); // closed early or never shown: nothing to pay
}

void AdCalls::RewardUser() {
    if (!record_) return;
    RewardRecord paid = std::move(*record_);
    record_.reset(); // one payout per ad shown
    if (auto listener = OnRewardCompleted) listener(paid.id);
    if (std::find(std::begin(rewardIds), std::end(rewardIds), paid.id) == std::end(rewardIds)) return;
    Component* requester = paid.requester.get();
    if (!requester || !stillThere(*requester)) return;
    paid.receiver->OnReward(paid.id);
}

void AdCalls::ShowInterstitial() {
    if (ads().isInterstitialReady(InterstitialadUnitId)) ads().showInterstitial(InterstitialadUnitId);
}

void AdCalls::ShowBanner() {
    ads().showBanner(bannerAdUnitId);
}

void AdCalls::HideBanner() {
    ads().hideBanner(bannerAdUnitId);
}

void AdCalls::ShowMediationDebugger() {
    ads().showMediationDebugger();
}

} // namespace pp
