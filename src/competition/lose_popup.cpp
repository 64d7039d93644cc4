/*
 * Sets the lost amount before calling Coins, since the shared count reads it through pot().
 */
#include "competition/lose_popup.h"

namespace pp {

void LosePopup::onEnable() {
    StakePot::onEnable();
    lose_amount = twiceStake();
    Coins();
}

Routine LosePopup::finish() {
    co_return;
}

} // namespace pp
