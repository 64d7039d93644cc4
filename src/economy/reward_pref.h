#pragma once
// One tile of the daily-reward calendar: its day caption, its reward's icon and amount, drawn as
// the current tile or an ordinary one, and the payout of its reward.
//
//   tile->SetRewardDate(2, streak, item);  // "Day 3", the icon, the amount, highlighted at 2
//   tile->Deliver_Reward(item, streak);    // coins to the wallet, or a pouch unlocked for good
#include "platform/component.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/text.h"

#include <string>

namespace pp {

enum class RewardType { Coins = 0, Golds = 1, Pouch = 2, VIPCustomer = 3 };

struct RewardItem {
    RewardType Type = RewardType::Coins;
    Sprite Icon;
    int Value = 0;    // the amount (coins for Coins)
    std::string Name; // nothing reads it
};

class RewardPref : public Component {
public:
    Image* Background = nullptr;
    Sprite DefaultImage;       // an ordinary tile
    Sprite CurrentStreakImage; // the tile the next claim pays
    Text* DayText = nullptr;
    Text* RewardValue = nullptr;
    Color ClaimColor;  // the texts of the current tile
    Color SimpleColor; // the texts of the others
    Image* rewardIcon = nullptr;
    RewardItem Contentrewards;
    const int RewardEumLength = 4; // the reward kinds; nothing reads it

    // Draws the tile of index day ("Day {day + 1}"), highlighted when day is currentStreak.
    void SetRewardDate(int day, int currentStreak, const RewardItem& reward);
    // Pays reward as the tile at streak position currentstreak. Coins always reach the saved
    // balance (stopping at its end) and fly from the tile when a wallet shows; a Pouch unlocks
    // item 1 at position 2 and item 2 at position 4; the other kinds pay nothing.
    void Deliver_Reward(const RewardItem& _reward, int currentstreak);
};

} // namespace pp
