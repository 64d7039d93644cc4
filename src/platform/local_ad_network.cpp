/*
 * Acts as an ad network inside the engine, with made-up ads, adjustable delays and scripted
 * failures. Requests record state or queue an event, and pump() does the timed work: it finishes
 * loads, advances the full-screen ad, the debugger and the banners, then calls the game's handlers
 * through deliver(). A full-screen ad goes from show() through the phases Opening, Up and Closing,
 * kept in current_, while units_ holds what is loaded. Views are built and destroyed only as
 * pump() advances, apart from the destructor, and the engine is paused while one covers the
 * screen.
 */
#include "platform/local_ad_network.h"

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/local_ad_views.h"
#include "platform/log.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>

namespace pp {

namespace {
// Real-time comparisons get the same slack as routine waits, so 30 frames of 1/60 s are 0.5 s.
constexpr double slack = 1e-6;
constexpr const char* networkName = "local";

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

const char* formatTitle(AdFormat f) {
    return f == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

// Capped shares the colour of Loading, since both turn ready by waiting. NotLoaded takes the idle
// caption colour.
Color stateColor(const LocalAdLook& look, LocalAdNetwork::UnitState s) {
    switch (s) {
    case LocalAdNetwork::UnitState::Ready:
        return look.ready;
    case LocalAdNetwork::UnitState::Loading:
    case LocalAdNetwork::UnitState::Capped:
        return look.busy;
    case LocalAdNetwork::UnitState::Failed:
        return look.failed;
    case LocalAdNetwork::UnitState::Showing:
        return look.showing;
    case LocalAdNetwork::UnitState::NotLoaded:
        break;
    }
    return look.caption;
}

void destroyView(const Weak<Object>& root) {
    if (Object* r = root.get()) {
        // Hidden before it is destroyed, so it is out of sight even if the destruction is carried
        // out later. A root that is null or already gone is passed over.
        r->setShown(false);
        r->destroy();
    }
}
} // namespace

const char* LocalAdNetwork::stateName(UnitState s) {
    switch (s) {
    case UnitState::NotLoaded:
        return "not loaded";
    case UnitState::Loading:
        return "loading";
    case UnitState::Ready:
        return "ready";
    case UnitState::Failed:
        return "failed";
    case UnitState::Showing:
        return "showing";
    case UnitState::Capped:
        return "capped";
    }
    return "?";
}

LocalAdNetwork::LocalAdNetwork(Engine& engine) : engine_(engine) {}

void LocalAdNetwork::setLook(LocalAdLook look) {
    look_ = std::move(look);
}

LocalAdNetwork::~LocalAdNetwork() {
    // A network that is replaced takes its views and its pause with it.
    if (current_) destroyView(current_->root);
    for (Banner& b : banners_)
        destroyView(b.root);
    destroyView(debugger_.root);
    // covering_ records whether this network set the pause, so a pause set by someone else is left
    // alone.
    if (covering_) engine_.setPaused(false);
}

double LocalAdNetwork::now() const {
    return engine_.time().realtimeSinceStartup;
}

// --- units

LocalAdNetwork::Unit* LocalAdNetwork::findUnit(std::string_view id) {
    auto it = std::find_if(units_.begin(), units_.end(), [&](const Unit& u) { return u.id == id; });
    return it == units_.end() ? nullptr : &*it;
}

const LocalAdNetwork::Unit* LocalAdNetwork::findUnit(std::string_view id) const {
    return const_cast<LocalAdNetwork*>(this)->findUnit(id);
}

LocalAdNetwork::Unit& LocalAdNetwork::unit(std::string_view id, AdFormat format) {
    // The format matters only when the unit is created. An existing unit comes back with its own
    // format, which load() then compares with the one asked for.
    if (Unit* u = findUnit(id)) return *u;
    Unit& u = units_.emplace_back();
    u.id = std::string(id);
    u.format = format;
    return u;
}

AdInfo LocalAdNetwork::infoFor(const Unit& u) const {
    // creative() wraps the index, so a unit filled under one look still has a name after setLook()
    // brings a shorter list.
    return AdInfo{u.id, u.format, networkName, look_.creative(u.creative).name, 0};
}

bool LocalAdNetwork::capped(const Unit& u) const {
    // The cap counts from the moment the last interstitial came up. With a cap of 30 s and one
    // shown at 100, interstitials are capped at 120 and free again at 130. Before the first one
    // lastInterstitialAt_ is empty and nothing is capped.
    return u.format == AdFormat::Interstitial && lastInterstitialAt_ &&
           now() + slack < *lastInterstitialAt_ + interstitialCap;
}

LocalAdNetwork::UnitState LocalAdNetwork::state(std::string_view unitId) const {
    const Unit* u = findUnit(unitId);
    if (!u) return UnitState::NotLoaded;
    // Tested first because show() has already set the state to NotLoaded, and a load for the next
    // ad may even be running while this one is up.
    if (u->showing) return UnitState::Showing;
    // Capped is worked out on each call and not stored in the unit, so a ready ad becomes Ready
    // again by itself when the cap runs out.
    return u->state == UnitState::Ready && capped(*u) ? UnitState::Capped : u->state;
}

LocalAdNetwork::Unit& LocalAdNetwork::scripted(std::string_view id) {
    if (Unit* u = findUnit(id)) return *u;
    // Scripted before its first load: that load says which format it is.
    Unit& u = unit(id, AdFormat::Interstitial);
    // Until load() settles the format, isReady() answers false for this unit and the debugger
    // leaves it out.
    u.formatKnown = false;
    return u;
}

void LocalAdNetwork::failNextLoads(std::string_view unitId, int count, AdError error) {
    Unit& u = scripted(unitId);
    // The counter is read when a load finishes, so a load already under way is hit as well. A
    // negative count acts as 0 and cancels earlier scripted failures.
    u.failLoads = std::max(0, count);
    u.loadError = std::move(error);
}

void LocalAdNetwork::failNextShow(std::string_view unitId, AdError error) {
    // Waits for a show() that passes all its checks; one refused for lack of a ready ad leaves the
    // scripted error in place.
    scripted(unitId).failShow = std::move(error);
}

// --- events

void LocalAdNetwork::queue(Event::Kind kind, AdInfo info, AdError error, AdReward r) {
    queue_.push_back(Event{kind, std::move(info), std::move(error), std::move(r)});
}

void LocalAdNetwork::queueShowFailed(AdFormat format, std::string_view unitId, AdErrorCode code,
                                     std::string message) {
    AdInfo info{std::string(unitId), format, networkName, "", 0};
    queue(Event::Kind::ShowFailed, std::move(info), AdError{code, std::move(message)});
}

void LocalAdNetwork::deliver() {
    // Only what was asked before this point; what the handlers cause waits for the next frame.
    delivering_.clear();
    delivering_.swap(queue_);
    for (const Event& e : delivering_) {
        AdEvents& ev = events(e.info.format);
        // Each handler is copied first, so one that replaces itself keeps running safely.
        switch (e.kind) {
        case Event::Kind::Started:
            if (auto h = onStarted) h();
            break;
        case Event::Kind::Loaded:
            if (auto h = ev.loaded) h(e.info);
            break;
        case Event::Kind::LoadFailed:
            if (auto h = ev.loadFailed) h(e.info.unitId, e.error);
            break;
        case Event::Kind::Shown:
            if (auto h = ev.shown) h(e.info);
            break;
        case Event::Kind::ShowFailed:
            if (auto h = ev.showFailed) h(e.info, e.error);
            break;
        case Event::Kind::Clicked:
            if (auto h = ev.clicked) h(e.info);
            break;
        case Event::Kind::Closed:
            if (auto h = ev.closed) h(e.info);
            break;
        case Event::Kind::Reward:
            if (auto h = ev.rewardEarned) h(e.info, e.reward);
            break;
        case Event::Kind::Revenue:
            if (auto h = ev.revenuePaid) h(e.info);
            break;
        }
    }
    delivering_.clear();
}

// --- start

void LocalAdNetwork::start(std::string_view sdkKey, std::string_view userId) {
    if (startRequested_) return; // starting twice changes nothing
    startRequested_ = true;
    keyGiven_ = !sdkKey.empty(); // the key is not needed here, and never kept or written out
    userId_ = std::string(userId);
    startAt_ = now() + std::max(0.0, startDelay);
    Log::info("ads: starting the local ad network (no connection needed)");
}

// --- full-screen ads

void LocalAdNetwork::load(AdFormat format, std::string_view unitId) {
    if (unitId.empty()) {
        queue(Event::Kind::LoadFailed, AdInfo{"", format, networkName, "", 0},
              {AdErrorCode::InvalidRequest,
               std::string("a ") + adFormatName(format) + " load needs a unit id"});
        return;
    }
    Unit& u = unit(unitId, format);
    if (!u.formatKnown) {
        u.format = format;
        u.formatKnown = true;
    }
    if (u.format != format) {
        // Carries the format that was asked for, not the unit's own, so deliver() picks the
        // handlers of the format the caller used.
        queue(Event::Kind::LoadFailed, AdInfo{u.id, format, networkName, "", 0},
              {AdErrorCode::InvalidRequest,
               "unit " + quoted(unitId) + " is a " + adFormatName(u.format) + " unit"});
        return;
    }
    if (u.state == UnitState::Loading) return; // the load under way answers
    // An ad already in stock is announced again at the next delivery, with the same creative and
    // no new delay.
    if (u.state == UnitState::Ready) {
        queue(Event::Kind::Loaded, infoFor(u));
        return;
    }
    // Reached from NotLoaded and from Failed, so loading again after a failure is a plain retry. A
    // unit whose ad is on screen is NotLoaded too and can fetch its next ad meanwhile.
    u.state = UnitState::Loading;
    u.readyAt = now() + std::max(0.0, fillDelay);
}

bool LocalAdNetwork::isReady(AdFormat format, std::string_view unitId) const {
    const Unit* u = findUnit(unitId);
    return u && u->formatKnown && u->format == format && u->state == UnitState::Ready && !capped(*u);
}

void LocalAdNetwork::show(AdFormat format, std::string_view unitId) {
    // Every refusal below is queued as an event, so the caller hears of it from deliver() and not
    // during this call.
    if (current_) {
        queueShowFailed(format, unitId, AdErrorCode::AlreadyShowing, "another full-screen ad is up");
        return;
    }
    Unit* u = findUnit(unitId);
    if (u && u->formatKnown && u->format != format) {
        queueShowFailed(format, unitId, AdErrorCode::InvalidRequest,
                        "unit " + quoted(unitId) + " is a " + adFormatName(u->format) + " unit");
        return;
    }
    if (!u || u->state != UnitState::Ready) {
        queueShowFailed(format, unitId, AdErrorCode::NotReady,
                        std::string("no ") + adFormatName(format) + " ad of unit " + quoted(unitId) +
                            " is ready");
        return;
    }
    if (capped(*u)) {
        // Rounded up to whole seconds: 12.3 s left reads as 13. Taking off the slack first keeps
        // 12.0000005 from reading as 13 too.
        const double left = *lastInterstitialAt_ + interstitialCap - now();
        queueShowFailed(format, unitId, AdErrorCode::NotReady,
                        "interstitials are capped: the next may show in " +
                            std::to_string(static_cast<int>(std::ceil(left - slack))) + " s");
        return;
    }
    u->state = UnitState::NotLoaded; // a show uses the ad up
    // Only the request is recorded here; advancePresentation() builds the view at the next pump().
    // From now on current_ is set, so a second show() is refused.
    Presentation& p = current_.emplace();
    p.info = infoFor(*u);
    p.creative = u->creative;
    // A scripted failure travels with the presentation, so the ad is used up and the failure is
    // reported from pump(), where a successful show would be reported too.
    if (u->failShow) {
        p.failure = std::move(u->failShow);
        u->failShow.reset();
    }
}

void LocalAdNetwork::requestClose() {
    // The view's close callback leads here, so the view is only marked and advancePresentation()
    // destroys it later, outside that callback. A request made before the ad is up, or a second
    // one, changes nothing.
    if (current_ && current_->phase == Presentation::Phase::Up)
        current_->phase = Presentation::Phase::Closing;
}

void LocalAdNetwork::clickAd() {
    if (!current_ || current_->phase != Presentation::Phase::Up) return;
    // Each tap while the ad is up queues another Clicked event; only the label change is the same
    // each time.
    queue(Event::Kind::Clicked, current_->info);
    if (Text* t = current_->actionLabel.get()) t->text = "Thank you!";
}

// --- banner

LocalAdNetwork::Banner* LocalAdNetwork::findBanner(std::string_view unitId, const char* asked) {
    auto it =
        std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.unitId == unitId; });
    if (it != banners_.end()) return &*it;
    Log::warning("ads: no banner was created for unit " + quoted(unitId) + " (asked to " + asked + " it)");
    return nullptr;
}

void LocalAdNetwork::createBanner(std::string_view unitId, BannerPosition position) {
    if (unitId.empty()) {
        Log::warning("ads: a banner needs a unit id");
        return;
    }
    auto it =
        std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.unitId == unitId; });
    if (it != banners_.end()) {
        it->position = position; // created again: moves
        // Makes advanceBanners() replace the view at the new position once the banner is shown.
        // The creative, fill time, colour and shown flag stay as they were.
        it->built = false;
        return;
    }
    Banner& b = banners_.emplace_back();
    b.unitId = std::string(unitId);
    b.position = position;
    b.filledAt = now() + std::max(0.0, fillDelay);
    b.creative = nextCreative_++;
}

void LocalAdNetwork::setBannerBackgroundColor(std::string_view unitId, Color color) {
    if (Banner* b = findBanner(unitId, "colour")) b->background = color;
}

void LocalAdNetwork::showBanner(std::string_view unitId) {
    if (Banner* b = findBanner(unitId, "show")) b->shown = true;
}

void LocalAdNetwork::hideBanner(std::string_view unitId) {
    if (Banner* b = findBanner(unitId, "hide")) b->shown = false;
}

bool LocalAdNetwork::bannerShown(std::string_view unitId) const {
    for (const Banner& b : banners_)
        if (b.unitId == unitId) {
            // Answers from the view, not from the shown flag, so after the first showBanner() it
            // stays false until pump() has built the banner. The search does not use findBanner(),
            // which would log a warning for an unknown unit.
            Object* r = b.root.get();
            return r && r->shownInHierarchy();
        }
    return false;
}

// --- debugger

void LocalAdNetwork::showMediationDebugger() {
    debugger_.requested = true;
}

std::vector<DebuggerLine> LocalAdNetwork::debuggerLines() const {
    const Color ready = look_.ready, idle = look_.caption;
    std::vector<DebuggerLine> lines;
    if (started_)
        lines.push_back({"Local ad network", "started", ready});
    else if (startRequested_)
        lines.push_back({"Local ad network", "starting", look_.busy});
    else
        lines.push_back({"Local ad network", "not started", idle});
    if (startRequested_) {
        lines.push_back({"SDK key", keyGiven_ ? "given" : "none", keyGiven_ ? ready : idle});
        lines.push_back({"User id: " + userId_, "", idle});
    }
    for (const Banner& b : banners_)
        lines.push_back({"Banner " + b.unitId + ", " + bannerPositionName(b.position),
                         b.shown ? "shown" : "hidden", b.shown ? ready : idle});
    for (const Unit& u : units_) {
        if (!u.formatKnown) continue; // only scripted so far
        // state() is asked instead of reading u.state, because Showing and Capped are not stored
        // there.
        UnitState s = state(u.id);
        lines.push_back(
            {std::string(formatTitle(u.format)) + " " + u.id, stateName(s), stateColor(look_, s)});
    }
    return lines;
}

void LocalAdNetwork::refreshDebuggerRows() {
    Object* rows = debugger_.rows.get();
    if (!rows) return;
    // The previous row count goes in and the new one is kept for the next refresh;
    // advanceDebugger() sets it back to 0 when the panel is destroyed.
    debugger_.rowCount =
        setDebuggerRows(engine_.scenes().kept(), look_, *rows, debugger_.rowCount, debuggerLines());
}

// --- the frame point

void LocalAdNetwork::pump() {
    if (startRequested_ && !started_ && now() + slack >= startAt_) {
        started_ = true;
        Log::info("ads: the local ad network has started");
        queue(Event::Kind::Started, {});
    }
    // Delivery comes after these steps, so what they queue reaches the game in the same frame. A
    // load() or show() called by a handler is then taken up by the next pump().
    finishLoads();
    advancePresentation();
    advanceDebugger();
    advanceBanners();
    deliver();
}

void LocalAdNetwork::finishLoads() {
    for (Unit& u : units_) {
        if (u.state != UnitState::Loading || now() + slack < u.readyAt) continue;
        // Scripted failures go before the general loads setting. After failNextLoads() with a
        // count of 2 and loads at Fill, two loads fail with the given error and the third fills.
        if (u.failLoads > 0 || loads != Loads::Fill) {
            AdError error = u.loadError;
            if (u.failLoads > 0)
                --u.failLoads;
            else
                error = loads == Loads::NoFill
                            ? AdError{AdErrorCode::NoFill, "no ad to give right now"}
                            : AdError{AdErrorCode::NetworkError, "the network could not be reached"};
            u.state = UnitState::Failed;
            queue(Event::Kind::LoadFailed, AdInfo{u.id, u.format, networkName, "", 0}, std::move(error));
        } else {
            u.state = UnitState::Ready;
            // Set before infoFor(), which reads the creative's name. Banners draw from the same
            // counter, so ads and banners take turns through the list.
            u.creative = nextCreative_++;
            queue(Event::Kind::Loaded, infoFor(u));
        }
    }
}

Object* LocalAdNetwork::shownCloseControl() const {
    if (!fullScreenUp()) return nullptr;
    Object* close = current_->close.get();
    // During an interstitial's countdown the button exists but is hidden, and the answer is null.
    return close && close->shownInHierarchy() ? close : nullptr;
}

void LocalAdNetwork::updateCover() {
    // The ad and the debugger share one pause: closing the ad while the panel is open keeps the
    // engine paused. An ad still in Opening has no view yet and does not count.
    bool cover = (current_ && current_->phase != Presentation::Phase::Opening) || debugger_.open;
    if (cover == covering_) return;
    covering_ = cover;
    engine_.setPaused(cover);
    if (cover) {
        // As an app under a full-screen view: the touch in progress ends, the keyboard goes.
        engine_.input().pointerCancel();
        // Unlike pointerCancel(), which waits in the queue for the next dispatch, this takes
        // effect at once, so a focused input field runs its end-edit handlers inside this call.
        engine_.input().clearFocus();
    }
}

void LocalAdNetwork::buildPresentation(Presentation& p) {
    engine_.beginBuild();
    // The callbacks capture this, so the view must not outlive the network; the destructor
    // destroys it for that reason.
    FullScreenAdView v = buildFullScreenAdView(
        engine_.scenes().kept(), look_, look_.creative(p.creative), p.info.format, [this] { requestClose(); },
        [this] { clickAd(); });
    engine_.endBuild();
    p.root.reset(v.root);
    p.close.reset(v.close);
    p.countdown.reset(v.countdown);
    p.countdownText.reset(v.countdownText);
    p.action.reset(v.action);
    p.actionLabel.reset(v.actionLabel);
    p.status.reset(v.status);
    p.progress.reset(v.progress);
}

void LocalAdNetwork::advancePresentation() {
    if (!current_) return;
    Presentation& p = *current_;
    if (p.phase == Presentation::Phase::Opening) {
        if (p.failure) {
            // p refers into current_, so what the event needs is copied out before reset() ends
            // the presentation.
            AdInfo info = p.info;
            AdError error = *p.failure;
            current_.reset();
            queue(Event::Kind::ShowFailed, std::move(info), std::move(error));
            return;
        }
        buildPresentation(p);
        p.phase = Presentation::Phase::Up;
        p.openedAt = now();
        // The cap starts when the ad is really up, so a show that fails does not hold back the
        // next one.
        if (p.info.format == AdFormat::Interstitial) lastInterstitialAt_ = p.openedAt;
        if (Unit* u = findUnit(p.info.unitId)) u->showing = true;
        queue(Event::Kind::Shown, p.info);
        queue(Event::Kind::Revenue, p.info);
        // There is no return here: the code for the Up phase below runs in the same pump, so the
        // countdown or progress is set as soon as the view exists.
        updateCover();
    }
    if (p.phase == Presentation::Phase::Closing) {
        destroyView(p.root);
        if (Unit* u = findUnit(p.info.unitId)) u->showing = false;
        AdInfo info = std::move(p.info);
        current_.reset();
        queue(Event::Kind::Closed, std::move(info));
        // Called after current_ is emptied, since it reads current_ to decide whether the engine
        // may run again.
        updateCover();
        return;
    }
    // Up: the countdown runs on real time, like the rest of the network.
    double elapsed = now() - p.openedAt;
    if (p.info.format == AdFormat::Interstitial) {
        // With a close delay of 5 s, 1.2 s after opening 3.8 s are left and the chip reads 4. At 5
        // s the chip gives way to the close button.
        double left = interstitialCloseDelay - elapsed;
        bool waiting = left > slack;
        if (Text* t = p.countdownText.get(); t && waiting)
            t->text = std::to_string(static_cast<int>(std::ceil(left - slack)));
        if (Object* chip = p.countdown.get()) chip->setShown(waiting);
        if (Object* close = p.close.get()) close->setShown(!waiting);
        return;
    }
    bool done = elapsed + slack >= rewardedSeconds;
    // This runs on every pump, and rewardPaid keeps the reward to one per ad. A close taken up
    // earlier returns above, so an ad closed before its time is up earns nothing.
    if (done && !p.rewardPaid) {
        p.rewardPaid = true;
        queue(Event::Kind::Reward, p.info, {}, reward);
    }
    // At 2.5 s of 10 the bar is a quarter full. A length of 0 is shown as a full bar, which avoids
    // dividing by zero.
    if (Image* bar = p.progress.get())
        bar->fillAmount =
            rewardedSeconds > 0 ? static_cast<float>(std::clamp(elapsed / rewardedSeconds, 0.0, 1.0)) : 1;
    if (Text* t = p.status.get()) {
        int left = static_cast<int>(std::ceil(std::max(0.0, rewardedSeconds - elapsed) - slack));
        t->text = done ? "Reward earned! You can close the ad now."
                       : "Watch to the end for your reward: " + std::to_string(left) + " s";
    }
}

void LocalAdNetwork::advanceDebugger() {
    // Closing is handled before a new request, so a close and a reopening asked for in the same
    // frame end with a fresh panel.
    if (debugger_.closing) {
        debugger_.closing = false;
        destroyView(debugger_.root);
        debugger_.open = false;
        debugger_.rowCount = 0;
        updateCover();
    }
    if (debugger_.requested) {
        debugger_.requested = false;
        // A request made while the panel is open is dropped, as its flag is already cleared.
        if (!debugger_.open) {
            engine_.beginBuild();
            DebuggerView v = buildDebuggerView(engine_.scenes().kept(), look_, [this] {
                if (debugger_.open) debugger_.closing = true;
            });
            engine_.endBuild();
            debugger_.root.reset(v.root);
            debugger_.rows.reset(v.rows);
            debugger_.open = true;
            updateCover();
        }
    }
    // The rows are refreshed on every pump while the panel is open, so they follow loads and caps
    // as they change; this also fills a panel built just above.
    if (debugger_.open) refreshDebuggerRows();
}

void LocalAdNetwork::buildBanner(Banner& b) {
    // Takes away the view at the old position when a banner was moved; for a banner built the
    // first time there is nothing to destroy.
    destroyView(b.root);
    engine_.beginBuild();
    BannerView v = buildBannerView(engine_.scenes().kept(), look_, b.position, look_.creative(b.creative));
    engine_.endBuild();
    b.root.reset(v.root);
    b.strip.reset(v.strip);
    b.content.reset(v.content);
    b.built = true;
}

void LocalAdNetwork::advanceBanners() {
    for (Banner& b : banners_) {
        // A banner that was never shown has no view. Once built, the view is only hidden and shown
        // again, until a move asks for a new one.
        if (b.shown && !b.built) buildBanner(b);
        Object* root = b.root.get();
        if (!root) continue;
        root->setShown(b.shown);
        // Applied on every pump, so a new background colour needs no rebuild.
        if (Image* strip = b.strip.get()) strip->color = b.background;
        // Before the fill time only the strip is visible: with a delay of 1 s, a banner shown 0.4
        // s after its creation stays empty for another 0.6 s.
        if (Object* content = b.content.get()) content->setShown(now() + slack >= b.filledAt);
    }
}

} // namespace pp
