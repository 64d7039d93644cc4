#pragma once
// An item that can start locked (a pouch shape on the case choice): a cover lies over its button
// until the item is open. A saved "Unlock_Item" + item_Id of 1 opens it for good; otherwise a
// press asks for the rewarded ad "unlockItem", which pays this very item and opens it for the
// current visit of the screen only.
//
//   shape.onClick([item] { item->Unlock_Item(); }); // the cover, the ad, then perform_Function
//
// An ad-opened item is remembered in GameManager::AdOpenedItem until the screen is built again,
// so a later scene (the making line) can keep it for good with rewardDone().
#include "ads/reward_receiver.h"
#include "platform/component.h"

#include <functional>

namespace pp {

class UnlockItems : public Component, public RewardReceiver {
public:
    int item_Id = 0;                        // names the saved key "Unlock_Item" + item_Id
    Object* item_Lock = nullptr;            // the cover shown while the item is locked
    bool _coin = false;                     // the button acts only when set
    int value_Amount = 0;                   // a price in coins; nothing spends it
    std::function<void()> perform_Function; // the item's action, run whenever it is opened
    Object* Opening = nullptr;              // its "Open" clip plays when an ad opens the item (a sparkle)

    // The item's button: the click, then (with _coin) open at once when the saved key is not 0,
    // else ask for the rewarded ad when an ad controller exists.
    void Unlock_Item();
    // The ad's payout: opens the item for this visit; nothing is saved.
    void unlock();
    // The saving unlock: "Unlock_Item" + item_Id = 1, the id joins the pouch list (ids 1 to 5,
    // once), the cover goes and the action runs.
    void rewardDone();
    // Whether the saved key opens the item when pressed.
    bool unlockedForGood() const;

    void OnReward(std::string_view rewardId) override;

protected:
    void start() override;

private:
    void open();
};

} // namespace pp
