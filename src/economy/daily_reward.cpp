/*
 * Offers a gift that can be claimed again after a cooldown and loses its streak after a deadline.
 * The saved claim time and streak are the real state; canClaimReward is only worked out from them,
 * once a second by the updater and again around each claim. Each such check ends by redrawing the
 * button, the countdown and the tiles. The cooldown and the deadline are in hours, while
 * differences between moments are in seconds.
 */
#include "economy/daily_reward.h"

#include "economy/reward_pref.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/entry.h"
#include "platform/log.h"
#include "platform/object_helpers.h"
#include "platform/prefs.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace pp {

void DailyReward::checkSettings() const {
    // The streak is used as an index into rewardPref, so it may not run past the tiles. Testing
    // for less than 1 first keeps a negative count from turning into a huge size_t.
    if (maxStreakCount < 1 || static_cast<size_t>(maxStreakCount) > rewardPref.size())
        throw std::invalid_argument("the daily reward's streak of " + std::to_string(maxStreakCount) +
                                    " days needs 1 to " + std::to_string(rewardPref.size()) +
                                    " days, one a tile");
}

void DailyReward::onEnable() {
    // Clamped at both ends so the copy stays inside rewardPref: a streak of 7 with 5 tiles takes
    // 5, a negative one takes none.
    const size_t used = std::min(rewardPref.size(), static_cast<size_t>(std::max(maxStreakCount, 0)));
    rewardsPrefebs.assign(rewardPref.begin(), rewardPref.begin() + static_cast<std::ptrdiff_t>(used));
    startRoutine(updater());
}

Routine DailyReward::updater() {
    for (;;) {
        // Checked before the first wait, so the display is right as soon as the routine starts.
        UpdateRewardState();
        co_await wait(1.0);
    }
}

Moment DailyReward::now() const {
    return engine().clock().now();
}

// Gives a streak that is in range whatever is saved: with 7 days, a saved 7 or -1 reads as 0. The
// saved value is left alone until the next write. As this runs every second, a bad value is logged
// only when it differs from the last one logged.
int DailyReward::currentStreak() {
    int streak = SavedKeys::currentStreak.read(prefs());
    if (streak >= 0 && streak < maxStreakCount) return streak;
    if (streak != loggedStreak_) {
        Log::warning("the saved daily-reward streak " + std::to_string(streak) + " is outside 0 to " +
                     std::to_string(maxStreakCount - 1) + "; it counts as 0");
        loggedStreak_ = streak;
    }
    return 0;
}

void DailyReward::setCurrentStreak(int streak) {
    SavedKeys::currentStreak.write(prefs(), streak);
}

std::optional<Moment> DailyReward::lastClaimTime() {
    const std::string text = SavedKeys::lastClaimTime.read(prefs());
    if (text.empty()) return std::nullopt;
    // The invariant format is the one setLastClaimTime writes; ISO 8601 is accepted as a second
    // form. Text that fits neither counts as no claim at all.
    if (auto moment = Culture::invariant().parse(text)) return moment;
    if (auto moment = parseIso8601(text)) return moment;
    if (text != loggedClaimTime_) {
        Log::warning("the saved time of the last daily claim \"" + text +
                     "\" cannot be read; the gift can be claimed and the next claim replaces it");
        loggedClaimTime_ = text;
    }
    return std::nullopt;
}

void DailyReward::setLastClaimTime(std::optional<Moment> moment) {
    if (moment)
        SavedKeys::lastClaimTime.write(prefs(), Culture::invariant().format(*moment));
    else
        SavedKeys::lastClaimTime.remove(prefs());
}

void DailyReward::UpdateRewardState() {
    // Claimable unless a saved claim says otherwise, so a player without one can claim at once.
    // With a cooldown of 24 and a deadline of 48, 10 hours after a claim the gift is locked, at 30
    // it is open with the streak kept, and at 50 the claim time is removed and the streak restarts
    // at 0. Exactly 24 is already open, and exactly 48 still keeps the streak.
    canClaimReward = true;
    const Moment t = now();
    if (std::optional<Moment> last = lastClaimTime()) {
        // A claim in the future means the clock was ahead: count from now instead.
        if (*last > t) {
            // Saved, not just used here: otherwise every check would count from its own moment,
            // and the wait would not shrink until the clock passed the old time.
            setLastClaimTime(t);
            last = t;
        }
        const double elapsed = static_cast<double>(t - *last) / 3600.0;
        if (elapsed > claimDeadLine) {
            setLastClaimTime(std::nullopt);
            setCurrentStreak(0);
        } else if (elapsed < claimCooldown) {
            canClaimReward = false;
        }
    }
    UpdateRewardUI();
}

void DailyReward::UpdateRewardUI() {
    setButtonInteractable(ClaimBtn, canClaimReward);
    if (canClaimReward) {
        if (Shine) Shine->setShown(true);
        if (Indicate) Indicate->setShown(true);
        if (Status) Status->text = "Reward";
        // This branch runs every second while the gift waits, so first lets the popup open once
        // instead of restarting each time. ClaimReward sets it again for the next gift.
        if (first && PopupReward) {
            PopupReward->setShown(true);
            restartClip(PopupReward, "Open");
        }
        first = false;
        if (StateAnimator) StateAnimator->setBool("State", false);
        if (ClaimText) ClaimText->text = "Claim";
    } else {
        const std::optional<Moment> last = lastClaimTime();
        const std::int64_t cooldown = static_cast<std::int64_t>(claimCooldown * 3600.0f);
        // A claim at 10:00:00 with a 24-hour cooldown leaves 77385 seconds at 12:30:15, shown as
        // 21:29:45. The floor of 0 keeps a second that passes between the check and this line from
        // showing a negative time.
        const std::int64_t left = last ? std::max<std::int64_t>(0, (*last + cooldown) - now()) : 0;
        // Whole hours, not the hours of a day: the wait right after a claim reads 24:00:00.
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                      static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
        if (Status) Status->text = text;
        if (Shine) Shine->setShown(false);
        if (StateAnimator) StateAnimator->setBool("State", true);
        if (Indicate) Indicate->setShown(false);
        if (ClaimText) ClaimText->text = "Collected";
    }
    const int streak = currentStreak();
    // rewardsPrefebs was copied from the front of rewardPref at enabling, so one index serves
    // both; rewardPref must not shrink in between.
    for (size_t i = 0; i < rewardsPrefebs.size(); ++i)
        if (RewardPref* tile = rewardsPrefebs[i]; tile && rewardPref[i])
            tile->SetRewardDate(static_cast<int>(i), streak, rewardPref[i]->Contentrewards);
}

void DailyReward::ClaimReward() {
    // The state first: a claim just past the deadline pays the first tile, not the old position.
    UpdateRewardState();
    if (!canClaimReward) return;
    first = true;
    // Read before anything is saved: this position chooses the tile to pay, and the next one is
    // worked out from it below.
    const int streak = currentStreak();
    if (RewardPref* tile = entry(rewardPref, streak, "the daily reward has no tile for streak position"))
        tile->Deliver_Reward(tile->Contentrewards, streak);
    playSfx(Sfx::ClaimFanfare);
    setLastClaimTime(now());
    // After the last day the streak starts over: with 7 days, position 6 is followed by 0. The max
    // keeps the remainder from dividing by zero.
    setCurrentStreak((streak + 1) % std::max(maxStreakCount, 1));
    // Locks the button and starts the countdown now instead of at the updater's next turn.
    UpdateRewardState();
}

} // namespace pp
