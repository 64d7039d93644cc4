#pragma once
// The advertising network of this build. It needs no connection and nothing leaves the machine:
// its ads are made up, drawn through the draw list like everything, in the look the game hands in
// (local_ad_look.h; plain until then).
//
//   start          the started event follows after startDelay real seconds (at the next pump).
//   load           fills after fillDelay real seconds; a load of a unit that is loading or ready
//                  asks nothing more (a ready one reports loaded again).
//   show           an interstitial or rewarded ad comes up as an overlay above everything, kept
//                  across scene loads: a card, a countdown and a close control. An interstitial's
//                  close control appears after interstitialCloseDelay. A rewarded ad pays (reward
//                  earned) when its countdown of rewardedSeconds ends; closed earlier, it pays nothing.
//                  A show while a full-screen ad is up, or of a unit with no ad ready, fails.
//   cap            as real mediation networks do, interstitials are capped: at most one comes up
//                  per interstitialCap real seconds, counted from the last one up. A capped unit
//                  still loads, but no interstitial is ready (and a show fails) until the cap ends.
//   pause          while a full-screen ad or the debugger is up the game is paused as a phone
//                  pauses an app under one: game time stands still (Engine::setPaused), the touch
//                  in progress is cancelled (release and drag end), touches reach only the overlay
//                  and the keyboard focus is dropped. All comes back on closed (or show failed).
//   banner         a strip at its position, in its background colour, under full-screen ads.
//   debugger       lists the network's state, the banners and the units with their state.
// The overlay's countdown runs on real time. The SDK key is never kept, logged or shown.
#include "platform/ad_network.h"
#include "platform/handle.h"
#include "platform/local_ad_look.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

class Engine;
class Image;
class Object;
class Text;
struct DebuggerLine;

class LocalAdNetwork final : public AdNetwork {
public:
    // Capped: an interstitial is loaded but held back by the frequency cap.
    enum class UnitState : uint8_t { NotLoaded, Loading, Ready, Failed, Showing, Capped };
    // "not loaded", "loading", "ready", "failed", "showing", "capped"
    static const char* stateName(UnitState s);

    // Draw order of the network's canvases: above everything the game draws.
    static constexpr int bannerSortOrder = 30000;
    static constexpr int fullScreenSortOrder = 31000;
    static constexpr int debuggerSortOrder = 32000;

    explicit LocalAdNetwork(Engine& engine);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // Settings, in real seconds.
    double startDelay = 0;
    double fillDelay = 0.5;
    double interstitialCap = 60; // 0 lifts the cap
    double interstitialCloseDelay = 3;
    double rewardedSeconds = 5;
    AdReward reward{"reward", 1};
    // How every load ends: with an ad, with no fill, or with the network unreachable.
    enum class Loads : uint8_t { Fill, NoFill, Fail };
    Loads loads = Loads::Fill;

    // The pictures, colours, fonts and made-up ads of the views, for views built from now on: set
    // it before the first ad shows.
    void setLook(LocalAdLook look);
    const LocalAdLook& look() const { return look_; }

    // For tests: the next count loads of the unit fail with error; its next show fails.
    void failNextLoads(std::string_view unitId, int count,
                       AdError error = {AdErrorCode::NoFill, "no ad to give right now"});
    void failNextShow(std::string_view unitId,
                      AdError error = {AdErrorCode::DisplayFailed, "the ad could not be put on screen"});

    // State, for tests and the debugger. A unit never asked for is NotLoaded.
    UnitState state(std::string_view unitId) const;
    bool bannerShown(std::string_view unitId) const;
    bool debuggerOpen() const { return debugger_.open; }
    // The full-screen ad up now: its format, its close control once shown (else null), and
    // whether it has paid its reward.
    bool fullScreenUp() const { return current_ && current_->phase == Presentation::Phase::Up; }
    AdFormat fullScreenFormat() const { return current_ ? current_->info.format : AdFormat::Interstitial; }
    Object* shownCloseControl() const;
    bool rewardPaid() const { return current_ && current_->rewardPaid; }

    // --- AdNetwork
    void start(std::string_view sdkKey, std::string_view userId) override;
    bool isStarted() const override { return started_; }
    void createBanner(std::string_view unitId, BannerPosition position) override;
    void setBannerBackgroundColor(std::string_view unitId, Color color) override;
    void showBanner(std::string_view unitId) override;
    void hideBanner(std::string_view unitId) override;
    void load(AdFormat format, std::string_view unitId) override;
    bool isReady(AdFormat format, std::string_view unitId) const override;
    void show(AdFormat format, std::string_view unitId) override;
    void showMediationDebugger() override;
    bool coversGame() const override { return covering_; }
    void pump() override;

private:
    struct Unit {
        std::string id;
        AdFormat format = AdFormat::Interstitial;
        bool formatKnown = true; // false while only scripted, before its first load
        UnitState state = UnitState::NotLoaded;
        bool showing = false;
        double readyAt = 0;
        int failLoads = 0;
        AdError loadError;
        std::optional<AdError> failShow;
        size_t creative = 0; // the ad it holds once loaded
    };
    struct Banner {
        std::string unitId;
        BannerPosition position = BannerPosition::BottomCenter;
        Color background{1, 1, 1, 0};
        bool shown = false;
        bool built = false; // the view matches position and creative
        double filledAt = 0;
        size_t creative = 0;
        Weak<Object> root;
        Weak<Image> strip;
        Weak<Object> content;
    };
    // The full-screen ad on screen (or about to be).
    struct Presentation {
        enum class Phase : uint8_t { Opening, Up, Closing };
        Phase phase = Phase::Opening;
        AdInfo info;
        size_t creative = 0;
        std::optional<AdError> failure; // a scripted display failure
        double openedAt = 0;
        bool rewardPaid = false;
        Weak<Object> root, close, countdown, action;
        Weak<Text> countdownText, status, actionLabel;
        Weak<Image> progress;
    };
    struct Debugger {
        bool requested = false, open = false, closing = false;
        Weak<Object> root, rows;
        size_t rowCount = 0;
    };
    struct Event {
        enum class Kind : uint8_t {
            Started,
            Loaded,
            LoadFailed,
            Shown,
            ShowFailed,
            Clicked,
            Closed,
            Reward,
            Revenue
        };
        Kind kind = Kind::Started;
        AdInfo info;
        AdError error;
        AdReward reward;
    };

    Unit* findUnit(std::string_view id);
    const Unit* findUnit(std::string_view id) const;
    Unit& unit(std::string_view id, AdFormat format);
    Banner* findBanner(std::string_view unitId, const char* asked);
    AdInfo infoFor(const Unit& u) const;
    void queue(Event::Kind kind, AdInfo info, AdError error = {}, AdReward reward = {});
    void queueShowFailed(AdFormat format, std::string_view unitId, AdErrorCode code, std::string message);
    double now() const;
    bool capped(const Unit& u) const;

    void finishLoads();
    void advancePresentation();
    void advanceDebugger();
    void advanceBanners();
    void deliver();
    void updateCover();
    void requestClose();
    void clickAd();
    void buildPresentation(Presentation& p);
    void buildBanner(Banner& b);
    void refreshDebuggerRows();
    std::vector<DebuggerLine> debuggerLines() const;
    Unit& scripted(std::string_view id);

    Engine& engine_;
    LocalAdLook look_;
    bool startRequested_ = false;
    bool started_ = false;
    double startAt_ = 0;
    bool keyGiven_ = false; // the key itself is not kept
    std::string userId_;
    std::vector<Unit> units_;
    std::vector<Banner> banners_;
    std::optional<Presentation> current_;
    Debugger debugger_;
    bool covering_ = false;
    size_t nextCreative_ = 0;
    std::optional<double> lastInterstitialAt_; // when the last interstitial came up
    std::vector<Event> queue_;
    std::vector<Event> delivering_;
};

} // namespace pp
