/*
 * Runs the contest clock and guards what may happen at each stage of the match with one phase
 * value. start clears the shared match state and calls TimerStart, whose countdown routine lowers
 * left_ and ends in TimeUp. From there Submit goes through Done, or a watched video leads through
 * OnReward and reward back to TimerStart. Done can also be called while the clock runs, and it
 * stops the clock once the work is accepted.
 */
#include "competition/timer.h"

#include "ads/ad_calls.h"
#include "ads/interstitial_manager.h"
#include "platform/entry.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "shell/game_manager.h"
#include "shell/main_menu.h"
#include "shell/popups.h"
#include "shell/pouch_album.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"
#include "shell/video_offer.h"
#include "shop/order_values.h"
#include "workshop/left_menu_level2.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace pp {

namespace {
constexpr int timeUpPopup = 0, nothingMadePopup = 2;
// Frame times add up to whole seconds only nearly; the same slack the routine waits use.
constexpr double slack = 1e-6;

void openPopup(int i) {
    if (Popups::Instance) Popups::Instance->OpenPopup(i);
}
void closePopup(int i) {
    if (Popups::Instance) Popups::Instance->ClosePopup(i);
}
} // namespace

void Timer::start() {
    if (GameManager* game = GameManager::Instance) {
        game->Count = 0;
        game->Done = false;
    }
    showSavedPicture(Flag, Flags, SavedKeys::RandomFlag, prefs());
    showSavedPicture(ProfilePic, ProfilePics, SavedKeys::RandomPic, prefs());
    TimerStart(Minute, Second);
}

void Timer::TimerStart(int minute, int second) {
    // Ends an earlier countdown first; two running at once would both take seconds off left_.
    stopRoutines();
    const std::int64_t total = std::int64_t{minute} * 60 + second;
    // Summed in 64 bits and then clamped: 1 minute and 75 seconds give 135, shown as 02:15, and a
    // negative total becomes 0.
    left_ = static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max()));
    phase_ = Phase::Working;
    show();
    startRoutine(countdown());
}

bool Timer::held() const {
    // The break before an interstitial takes every touch: the player cannot work, so the clock
    // does not run.
    const interstitialManager* breaks = interstitialManager::instance;
    return breaks && breaks->canvasObject && breaks->canvasObject->shownInHierarchy();
}

Routine Timer::countdown() {
    double elapsed = 0;
    while (left_ > 0) {
        co_await nextFrame();
        // Skipped before the frame's time is added, so a held frame costs nothing and no time is
        // owed afterwards.
        if (held()) continue;
        elapsed += time().deltaTime;
        // A long frame can take several seconds at once: 2.5 s takes off two and carries 0.5 into
        // the next frame. The clock stops at 0 whatever is left over.
        while (left_ > 0 && elapsed + slack >= 1) {
            elapsed -= 1;
            --left_;
            show();
        }
    }
    if (GameManager::Instance && GameManager::Instance->Done) co_return;
    phase_ = Phase::TimeUp;
    playSfx(Sfx::TimeUp);
    openPopup(timeUpPopup);
}

void Timer::show() {
    if (!Time) return;
    char text[32];
    // Even the largest left_, 2147483647, prints as 35791394:07 and fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", left_ / 60, left_ % 60);
    Time->text = text;
}

void Timer::keepInAlbum(GameManager& game) {
    Object* made = entry(AllCases, game.CaseSelect, "the match has no case for shape");
    if (!made) return;
    AlbumEntry kept;
    kept.mode = "contest";
    kept.shape = game.CaseSelect;
    if (Order_Values* order = Order_Values::instance) order->describe(kept);
    kept.verdict = game.Count;
    kept.who = SavedKeys::RandomName.read(prefs());
    game.AlbumId = pouchAlbum::keep(engine(), *made, kept);
}

bool Timer::Done() {
    GameManager* game = GameManager::Instance;
    if (!game || phase_ == Phase::HandedIn) return false;
    if (game->Count <= 0) {
        openPopup(nothingMadePopup);
        return false;
    }
    if (LeftMenuLevel2* menu = LeftMenuLevel2::Instance) menu->AcceptHandIn();
    // Kept before the case is moved and rescaled below, so the album gets it as it stood in the
    // workshop.
    keepInAlbum(*game);
    // Without this the countdown would go on behind the versus popup.
    stopRoutines();
    phase_ = Phase::HandedIn;
    game->Done = true;
    if (TimerObj) TimerObj->setShown(false);
    if (Object* made = entry(AllCases, game->CaseSelect, "the match has no case for shape");
        made && ReferenceCase) {
        made->setParent(ReferenceCase, false);
        made->setLocalPosition({0, 0, 0});
        made->setLocalScale({1, 1, 1});
    }
    for (Object* o : {Tools, GamePlay})
        if (o) o->setShown(false);
    if (VS_Popup) VS_Popup->setShown(true);
    return true;
}

void Timer::Submit() {
    // Works only from TimeUp, so a second press does nothing. If Done refuses because no station
    // was used, the phase becomes TimedOut, which also shuts out the video offer and a late
    // payout. Time_Out is set either way and tells Without_WorkingOk to leave for CaseMaking.
    if (phase_ != Phase::TimeUp) return;
    Time_Out = true;
    if (!Done()) phase_ = Phase::TimedOut;
    closePopup(timeUpPopup);
}

void Timer::RewardedTime() {
    playSfx(Sfx::Click);
    if (phase_ != Phase::TimeUp || !videoReady()) return;
    AdCalls::instance->ShowRewarded("reward", *this);
}

void Timer::reward() {
    // Checked again because the payout comes after the request, when the work may already be
    // handed in. TimerStart sets the phase back to Working, so a second payout for the same time
    // up is ignored, and the offer returns when the added seconds run out.
    if (phase_ != Phase::TimeUp) return;
    closePopup(timeUpPopup);
    TimerStart(0, Rewarded_Time);
}

void Timer::OnReward(std::string_view rewardId) {
    if (rewardId == "reward") reward();
}

void Timer::Without_WorkingOk() {
    playSfx(Sfx::Click);
    if (Time_Out) {
        scenes().load("CaseMaking");
        return;
    }
    closePopup(nothingMadePopup);
}

} // namespace pp
