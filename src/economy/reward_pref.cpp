#include "economy/reward_pref.h"

#include "economy/coin_anim.h"
#include "platform/prefs.h"
#include "shell/saved_keys.h"

#include <string>

namespace pp {

namespace {
// The streak positions whose Pouch tile pays, and the item each unlocks.
struct PouchTile {
    int position, item;
};
constexpr PouchTile pouchTiles[] = {{2, 1}, {4, 2}};
} // namespace

void RewardPref::SetRewardDate(int day, int currentStreak, const RewardItem& reward) {
    const bool current = day == currentStreak;
    if (DayText) {
        DayText->text = "Day " + std::to_string(day + 1);
        DayText->color = current ? ClaimColor : SimpleColor;
    }
    if (rewardIcon) rewardIcon->sprite = reward.Icon;
    if (RewardValue) {
        RewardValue->text = (reward.Type == RewardType::Coins ? "X" : "") + std::to_string(reward.Value);
        RewardValue->color = current ? ClaimColor : SimpleColor;
    }
    if (Background) {
        Background->sprite = current ? CurrentStreakImage : DefaultImage;
        Background->setNativeSize();
    }
}

void RewardPref::Deliver_Reward(const RewardItem& _reward, int currentstreak) {
    switch (_reward.Type) {
    case RewardType::Coins:
        // The balance rises whether or not a wallet is on screen; coins fly only to a shown one.
        if (CoinAnim* wallet = CoinAnim::Instance)
            wallet->AddCoin(_reward.Value, object().position().xy());
        else
            saveCoinGain(prefs(), _reward.Value);
        break;
    case RewardType::Pouch:
        for (PouchTile t : pouchTiles)
            if (t.position == currentstreak) SavedKeys::Unlock_Item(t.item).write(prefs(), 1);
        break;
    case RewardType::Golds:
    case RewardType::VIPCustomer:
        break;
    }
}

} // namespace pp
