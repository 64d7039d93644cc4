#pragma once
// The advertising network the game talks to: start it, put up a banner, and load and show
// full-screen interstitial and rewarded ads by unit id. The game keeps the unit ids, the key and
// the user id in its configuration and passes them in.
//
// Events never arrive inside a call. A call only asks; the engine runs pump() once a frame, in
// phase 6 after the animation events and before destruction and scene loads, and that is where the
// network reports what happened. So a handler may call the network again without re-entering it
// (what it asks is reported at a later frame), and a handler that destroys objects or loads a scene
// acts in the same frame as with any other event. Handlers run on the game thread; set them
// before the calls whose events they want.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace pp {

enum class AdFormat : uint8_t { Interstitial, Rewarded };

// In reading order, row by row: the value is row * 3 + column.
enum class BannerPosition : uint8_t {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

enum class AdErrorCode : uint8_t {
    NoFill,         // no ad to give right now
    NetworkError,   // the network could not be reached
    InvalidRequest, // an empty unit id, or one already used for the other format
    NotReady,       // shown while no ad of the unit is loaded
    AlreadyShowing, // shown while another full-screen ad is up
    DisplayFailed,  // the ad could not be put on screen
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// What the network knows about one ad.
struct AdInfo {
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
    std::string network;  // the network that filled it
    std::string creative; // which ad it is
    double revenue = 0;   // what its display earned, in the account's currency
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Handlers for one full-screen format. Empty ones are skipped.
struct AdEvents {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& unitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> shown; // on screen; the game is paused under it
    std::function<void(const AdInfo&, const AdError&)> showFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> closed;                        // off screen; the game runs again
    std::function<void(const AdInfo&, const AdReward&)> rewardEarned; // rewarded ads only
    std::function<void(const AdInfo&)> revenuePaid;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // --- events
    std::function<void()> onStarted;
    AdEvents interstitialEvents;
    AdEvents rewardedEvents;
    AdEvents& events(AdFormat f) { return f == AdFormat::Interstitial ? interstitialEvents : rewardedEvents; }

    // --- start. Loads, shows and the banner may be asked for before the started event.
    virtual void start(std::string_view sdkKey, std::string_view userId) = 0;
    virtual bool isStarted() const = 0;

    // --- banner, one per unit id
    virtual void createBanner(std::string_view unitId, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(std::string_view unitId, Color color) = 0;
    virtual void showBanner(std::string_view unitId) = 0;
    virtual void hideBanner(std::string_view unitId) = 0;

    // --- full-screen ads. Show an ad of a unit only once it is ready; it is used up by the show.
    virtual void load(AdFormat format, std::string_view unitId) = 0;
    virtual bool isReady(AdFormat format, std::string_view unitId) const = 0;
    virtual void show(AdFormat format, std::string_view unitId) = 0;

    void loadInterstitial(std::string_view unitId) { load(AdFormat::Interstitial, unitId); }
    bool isInterstitialReady(std::string_view unitId) const {
        return isReady(AdFormat::Interstitial, unitId);
    }
    void showInterstitial(std::string_view unitId) { show(AdFormat::Interstitial, unitId); }
    void loadRewarded(std::string_view unitId) { load(AdFormat::Rewarded, unitId); }
    bool isRewardedReady(std::string_view unitId) const { return isReady(AdFormat::Rewarded, unitId); }
    void showRewarded(std::string_view unitId) { show(AdFormat::Rewarded, unitId); }

    // A screen for developers listing the ad units and their state.
    virtual void showMediationDebugger() = 0;

    // Whether a full-screen ad or the debugger is up (the game is paused meanwhile).
    virtual bool coversGame() const = 0;

    // Called by the engine once a frame: advances the network and delivers its events.
    virtual void pump() = 0;
};

const char* adFormatName(AdFormat format);        // "interstitial", "rewarded"
const char* bannerPositionName(BannerPosition p); // "bottom centre", ...

} // namespace pp
