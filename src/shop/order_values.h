#pragma once
// The one order object of the game, kept across scenes: the order of the customer in the shop
// (five item numbers), the five choices the player makes while making and decorating the pouch,
// the comparison of the two when Done is pressed, and the saved list of pouch kinds that customers
// may order.
//
// The list is saved as "ListLength" and "P0", "P1", ...; it is read once, when the object is
// created. A first launch saves [0]. A list that cannot be right (a length out of range, an entry
// that is no pouch kind) is read as [0] and logged, and its keys are left as they are.
#include "platform/album_store.h"
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

class Order_Values : public Component {
public:
    static inline ClassRef<Order_Values> instance;

    // How many of each item there are: the order draws from these ranges.
    static constexpr int pouchKinds = 6, backgrounds = 35, diamonds = 7, keychains = 7, stickers = 14;
    // A saved list longer than this is taken as damaged (unlocks add at most a few kinds).
    static constexpr int longestList = 1024;

    static constexpr int none = -1; // a choice not made: no item of that kind on the pouch

    // The player's choices. A workshop visit starts with none but the pouch kind.
    int pouch_No = 0;
    int pouch_Bg = 0;
    int pouch_Sticker = 0;
    int pouch_Diamond = 0;
    int pouch_Keychain = 0;
    // The order.
    int _pouch = 0;               // one of the entries of pouchUnlock
    int _pouch_bg = 0;            // 0 to 34
    int _diamond = 0;             // 0 to 6
    int _keychain = 0;            // 0 to 6
    int _sticker = 0;             // 0 to 13
    int points = 0;               // agreeing pairs found by the last Order_Check, 0 to 5
    std::vector<int> pouchUnlock; // pouch kinds customers may order, kind 0 first

    // Draws a new order; the player's choices stay as they are.
    void Random_Values();
    // Counts the choices that agree with the order; the customer is happy with 4 or 5.
    void Order_Check();
    // The player's five choices and the order they answered, as the album keeps them.
    void describe(AlbumEntry& entry) const;
    // Saves pouchUnlock whole (item unlocking appends a kind, then calls this).
    void AddList();

protected:
    void awake() override;

private:
    void loadList();
};

} // namespace pp
