#include "shop/order_values.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/single_instance.h"
#include "shell/game_manager.h"
#include "shell/saved_keys.h"

#include <string>

namespace pp {

void Order_Values::awake() {
    if (!claimSingleInstance(instance, this)) return;
    loadList();
}

void Order_Values::loadList() {
    const int length = SavedKeys::ListLength.read(prefs());
    if (length == 0) {
        pouchUnlock = {0};
        AddList();
        return;
    }
    std::vector<int> list;
    std::string fault;
    if (length < 0 || length > longestList) {
        fault = "\"ListLength\" holds " + std::to_string(length);
    } else {
        for (int i = 0; i < length && fault.empty(); ++i) {
            int kind = SavedKeys::P(i).read(prefs());
            if (kind < 0 || kind >= pouchKinds)
                fault = "\"" + SavedKeys::P(i).name + "\" holds " + std::to_string(kind) +
                        ", which is no pouch kind";
            list.push_back(kind);
        }
    }
    if (!fault.empty()) {
        // Orders index the pouch pictures by these kinds: a damaged list would reach past them.
        Log::warning("the saved pouch list is damaged (" + fault +
                     "); customers order pouch kind 0 only, "
                     "and the saved keys are left as they are");
        list = {0};
    }
    pouchUnlock = std::move(list);
}

void Order_Values::AddList() {
    // One transaction, the length written last: a kill halfway never leaves a length that counts
    // entries not yet written, and the kind just unlocked is either saved or not, never half.
    const std::vector<int> list = pouchUnlock;
    prefs().transaction([&] {
        for (size_t i = 0; i < list.size(); ++i)
            SavedKeys::P(static_cast<int>(i)).write(prefs(), list[i]);
        SavedKeys::ListLength.write(prefs(), static_cast<int>(list.size()));
    });
}

void Order_Values::Random_Values() {
    // Every entry of the list can be ordered, the one unlocked last too.
    const int entries = static_cast<int>(pouchUnlock.size());
    _pouch = entries > 0 ? pouchUnlock[static_cast<size_t>(random().range(0, entries))] : 0;
    _pouch_bg = random().range(0, backgrounds);
    _diamond = random().range(0, diamonds);
    _keychain = random().range(0, keychains);
    _sticker = random().range(0, stickers);
}

void Order_Values::describe(AlbumEntry& entry) const {
    entry.values = {pouch_No, pouch_Bg, pouch_Sticker, pouch_Diamond, pouch_Keychain};
    entry.order = {_pouch, _pouch_bg, _sticker, _diamond, _keychain};
}

void Order_Values::Order_Check() {
    points = (pouch_No == _pouch) + (pouch_Bg == _pouch_bg) + (pouch_Diamond == _diamond) +
             (pouch_Keychain == _keychain) + (pouch_Sticker == _sticker);
    if (GameManager::Instance) GameManager::Instance->Customer_Happy = points > 3;
}

} // namespace pp
