/*
 * Keeps a position in a list of stakes and turns the stake shown into a paid entry to the draw.
 * Both arrows go through step(), which keeps position, amount and text in agreement. Filtering in
 * awake comes before start picks the first bid, so only positive stakes are ever shown.
 */
#include "competition/bids_item.h"

#include "economy/coin_anim.h"
#include "platform/log.h"
#include "shell/menu_scenes.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"
#include "shell/toast.h"

#include <algorithm>
#include <string>

namespace pp {

namespace {
constexpr int drawPanel = 3;
}

void BidsItem::awake() {
    std::erase_if(bid_Amounts, [](int bid) {
        if (bid > 0) return false;
        Log::warning("the bid panel leaves out the bid " + std::to_string(bid) + ": a stake must be above 0");
        return true;
    });
}

void BidsItem::start() {
    // From -1 a step of +1 lands on position 0, the first bid.
    a = -1;
    add_Amount();
}

void BidsItem::step(int by) {
    playSfx(Sfx::Click);
    const int n = static_cast<int>(bid_Amounts.size());
    if (n == 0) {
        a = -1;
        // An amount of 0 makes PlayMultiMode refuse, so an empty list can't open the draw.
        current_bidAmount = 0;
        return;
    }
    const int next = a + by;
    // Stepping past either end starts over at the other, with a second click.
    if (next < 0 || next >= n) playSfx(Sfx::Click);
    // C++ keeps the sign in %, hence the added n: with 4 bids, -1 gives (-1 + 4) % 4 = 3, and 4
    // gives 0.
    a = ((next % n) + n) % n;
    current_bidAmount = bid_Amounts[static_cast<size_t>(a)];
    if (amount_text) amount_text->text = std::to_string(current_bidAmount);
}

void BidsItem::add_Amount() {
    step(+1);
}

void BidsItem::minus_Amount() {
    step(-1);
}

bool BidsItem::PlayMultiMode() {
    playSfx(Sfx::Click);
    if (current_bidAmount <= 0 || !CoinAnim::Instance) return false;
    // Payment comes first: the bid is saved and the panel changed only once the coins are taken.
    if (!CoinAnim::Instance->SubtractCoin(current_bidAmount)) {
        if (Toast::Instance) Toast::Instance->Show(moreCoinsNote);
        return false;
    }
    SavedKeys::bid_Amount.write(prefs(), current_bidAmount);
    if (MenuScenes::instance) MenuScenes::instance->ChangeMenu(drawPanel);
    return true;
}

} // namespace pp
