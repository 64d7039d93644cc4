#pragma once
// The daily gift: a row of reward tiles, one a day of a streak. One claim per claimCooldown
// hours pays the tile at the saved streak position and moves the streak on, wrapping after the
// last tile; more than claimDeadLine hours without a claim start the streak again at the first.
//
// It sits on an object that stays active (the main menu's root), so its once-a-second state
// update keeps the status, the claim button and the Indicate badge current while the calendar
// is closed; the update restarts at every enable.
//
// The last claim is saved in universal time in the invariant culture's form ("MM/dd/yyyy
// HH:mm:ss"); ISO 8601 is read too. A saved moment that cannot be read counts as no last claim
// (claimable, the streak kept; logged once) and the next claim writes over it. A last claim later
// than now (the device clock was ahead) is moved back to now, so the player waits one cooldown at
// most. A saved streak outside the tiles reads as 0 (logged once).
#include "platform/animator.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/text.h"

#include <optional>
#include <string>
#include <vector>

namespace pp {

class RewardPref;

class DailyReward : public Component {
public:
    Text* Status = nullptr;                  // "Reward" or the time left, "HH:MM:SS"
    Object* ClaimBtn = nullptr;              // usable exactly while a claim is possible
    Text* ClaimText = nullptr;               // "Claim" or "Collected"
    Object* Indicate = nullptr;              // shown while a reward can be claimed
    RewardPref* SpecialrewardPref = nullptr; // a special reward's tile; nothing uses it
    Object* SpecialRewarGrid = nullptr;      // its container; nothing uses it
    Object* PopupReward = nullptr;           // shown once each time a reward becomes claimable
    std::vector<RewardPref*> rewardPref;     // the tiles in day order, at least maxStreakCount
    bool canClaimReward = false;
    int maxStreakCount = 7;
    float claimCooldown = 24;                // hours between two claims
    float claimDeadLine = 48;                // hours after the last claim beyond which the streak is lost
    std::vector<RewardPref*> rewardsPrefebs; // the tiles in use: the first maxStreakCount
    bool first = true;
    Object* Shine = nullptr;           // the shine sweep, shown while claimable
    Animator* StateAnimator = nullptr; // its bool "State": false while claimable, true after

    // Throws std::invalid_argument when maxStreakCount is below 1 or above the tiles given: the
    // builder calls it, so such a scene is refused when it is built.
    void checkSettings() const;

    // The claim button: runs the state update, then pays the current tile if a claim is possible.
    void ClaimReward();
    void UpdateRewardState();
    void UpdateRewardUI();

    // The saved values. currentStreak reads a value outside [0, maxStreakCount) as 0.
    int currentStreak();
    void setCurrentStreak(int streak);
    // The last claim, or nothing when there is none or it cannot be read.
    std::optional<Moment> lastClaimTime();
    void setLastClaimTime(std::optional<Moment> moment);

protected:
    void onEnable() override;

private:
    Routine updater();
    Moment now() const;

    std::string loggedClaimTime_; // the unreadable saved moment already logged
    int loggedStreak_ = 0;        // the out-of-range streak already logged (0 is never out of range)
};

} // namespace pp
