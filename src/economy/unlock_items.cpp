#include "economy/unlock_items.h"

#include "ads/ad_calls.h"
#include "platform/object_helpers.h"
#include "platform/prefs.h"
#include "shell/game_manager.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"
#include "shop/order_values.h"

#include <algorithm>

namespace pp {

namespace {
// Ids that are also pouch kinds customers may order.
constexpr int firstPouchItem = 1, lastPouchItem = 5;
} // namespace

void UnlockItems::start() {
    // Exactly 1 hides the cover; another value other than 0 opens at a press but keeps the cover.
    if (SavedKeys::Unlock_Item(item_Id).read(prefs()) == 1 && item_Lock) item_Lock->setShown(false);
    // A new visit of the screen: what an ad opened on the last one is locked again.
    if (GameManager* game = GameManager::Instance; game && game->AdOpenedItem == item_Id)
        game->AdOpenedItem = 0;
}

bool UnlockItems::unlockedForGood() const {
    return SavedKeys::Unlock_Item(item_Id).read(prefs()) != 0;
}

void UnlockItems::Unlock_Item() {
    playSfx(Sfx::Click);
    if (!_coin) return;
    if (unlockedForGood())
        open();
    else if (AdCalls::instance)
        AdCalls::instance->ShowRewarded("unlockItem", *this);
}

void UnlockItems::OnReward(std::string_view rewardId) {
    if (rewardId == "unlockItem") unlock();
}

void UnlockItems::unlock() {
    if (GameManager* game = GameManager::Instance) game->AdOpenedItem = item_Id;
    playSfx(Sfx::UnlockPop);
    if (Opening) {
        Opening->setShown(true);
        restartClip(Opening, "Open");
    }
    open();
}

void UnlockItems::rewardDone() {
    SavedKeys::Unlock_Item(item_Id).write(prefs(), 1);
    if (item_Lock) item_Lock->setShown(false);
    Order_Values* order = Order_Values::instance;
    if (order && item_Id >= firstPouchItem && item_Id <= lastPouchItem) {
        std::vector<int>& list = order->pouchUnlock;
        if (std::find(list.begin(), list.end(), item_Id) == list.end()) {
            list.push_back(item_Id);
            order->AddList();
        }
    }
    open();
}

void UnlockItems::open() {
    if (item_Lock) item_Lock->setShown(false);
    if (perform_Function) perform_Function();
}

} // namespace pp
