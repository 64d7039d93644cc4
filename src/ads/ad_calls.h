#pragma once
// The game's one ad controller, kept across scenes from its first active frame on. It starts the
// ad network, keeps one interstitial and one rewarded ad loaded (reloading after every show and
// retrying failed loads after 2, 4, 8 ... 64 s of game time), shows the banner for the whole run,
// and shows interstitials and rewarded ads on request.
//
// A rewarded ad pays the component that asked for it, and only that one: the request remembers
// it by a weak handle, so a reward earned after its screen was left (or its object destroyed)
// pays nothing, and with several locked items on a screen the one the player chose is opened.
// The record (reward id and requester) is fixed when the ad is shown; a request while that ad is
// on screen does not replace it, and the payout uses it up.
//
// Callers test that AdCalls::instance exists; without it a request is dropped.
//
//   if (AdCalls::instance) AdCalls::instance->ShowRewarded("unlockItem", *this);
#include "ads/reward_receiver.h"
#include "platform/ad_network.h"
#include "platform/class_ref.h"
#include "platform/component.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pp {

class AdCalls : public Component {
public:
    static inline ClassRef<AdCalls> instance;
    // Sent with the reward id at every payout, before the requester is paid.
    static inline std::function<void(std::string_view rewardId)> OnRewardCompleted;

    // The reward id of the last rewarded request (kept after a payout).
    std::string reward;
    // Unit ids, the key and the user id come from the game's configuration through the builder.
    std::string RewardadUnitId;
    std::string InterstitialadUnitId;
    std::string bannerAdUnitId;
    std::string sdkKey; // given to the network at start, never logged
    std::string userId;
    // Load failures since the last successful load, of either kind: one delay serves both.
    int retryAttempt = 0;
    BannerPosition BannerPosition1 = BannerPosition::BottomCenter;

    // The reward ids the game asks for, in the order they are matched.
    static constexpr std::string_view rewardIds[] = {"unlockItem", "unlockMultiMode", "reward"};

    // Shows a rewarded ad for requester if one is ready; otherwise only remembers the id (the
    // player may press again).
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, RewardReceiver>
    void ShowRewarded(std::string_view getRewardID, T& requester) {
        requestRewarded(getRewardID, requester, requester);
    }
    // Whether a rewarded ad is loaded and none is on screen, so a request now would show one.
    bool IsRewardedReady() const;
    // Shows an interstitial if one is ready; otherwise does nothing.
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowMediationDebugger();
    // The payout of the rewarded ad on screen: pays its requester if it is still in the scene.
    void RewardUser();

    // Seconds of game time before a load is asked again after retryAttempt failures.
    static double retryDelay(int attempts);

protected:
    void start() override;
    void onDestroy() override;

private:
    struct RewardRecord {
        std::string id;
        Weak<Component> requester;
        RewardReceiver* receiver = nullptr; // the requester itself, valid while requester is
    };

    void requestRewarded(std::string_view id, Component& requester, RewardReceiver& receiver);
    void setUpRewarded();
    void setUpInterstitial();
    void setUpBanner();
    void loadFailed(AdFormat format);
    void rewardedGone(); // the rewarded ad closed or could not be shown
    Routine retryLoad(AdFormat format, double delay);
    AdNetwork& ads() const;

    std::optional<RewardRecord> record_; // the rewarded ad on screen, until paid or gone
    bool rewardedUp_ = false;            // a rewarded show was asked and has not closed or failed
};

} // namespace pp
