#pragma once
// Popup 4 of a contest: the player lost. The player's stake runs over to the rival's side and the
// centre shows the pot the rival took; nothing is paid.
#include "competition/stake_pot.h"

namespace pp {

class LosePopup : public StakePot {
public:
    int lose_amount = 0; // twice the stake

protected:
    void onEnable() override;
    int pot() const override { return lose_amount; }
    bool playerGains() const override { return false; }
    Routine finish() override;
};

} // namespace pp
