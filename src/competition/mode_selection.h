#pragma once
// The mode panel of the main menu: the shop (simple mode) or a contest (multi mode). Contests are
// locked until the player watches one video; saved "multiplayerLock" 5 means unlocked, for good.
// Each showing plays the cards' intros; hiding puts the panel's props back in their rest pose.
#include "ads/reward_receiver.h"
#include "platform/component.h"

#include <string_view>

namespace pp {

class Prefs;

class ModeSelection : public Component, public RewardReceiver {
public:
    static constexpr int unlockedValue = 5;

    Object* Bottle = nullptr;      // hidden with the panel
    Object* SimpleMode = nullptr;  // the shop card
    Object* SimpleCase1 = nullptr; // props turned back to -20, -5 and 6 degrees
    Object* SimpleCase2 = nullptr;
    Object* SimpleCase3 = nullptr;
    Object* MultiMode = nullptr;     // the contest card, shown when unlocked
    Object* MultiModeLock = nullptr; // the locked contest card, shown when locked
    Object* VS = nullptr;            // shrunk to nothing
    Object* Case1 = nullptr;         // moved back to the horizontal centre
    Object* Case2 = nullptr;

    // GameManager's MultiMode: true for 1, false for anything else.
    void ModeSelect(int i);
    // The locked card: a video unlocks contests (a note when none is ready).
    void unlockMode();
    // Saves the unlock first, then swaps the cards.
    void unlockMultiMode();
    void OnReward(std::string_view rewardId) override;

    static bool unlocked(const Prefs& prefs);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void showCards(bool open);
};

} // namespace pp
