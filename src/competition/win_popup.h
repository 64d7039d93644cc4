#pragma once
// Popup 3 of a contest: the player won. Opening it pays twice the stake into the wallet at once,
// and only once, so leaving during the count (Main menu, Play again, closing the game) keeps the
// prize; the count then plays, and the coins fly from StartCoins to the counter.
#include "competition/stake_pot.h"

namespace pp {

class ParticleEmitter;

class WinPopup : public StakePot {
public:
    ParticleEmitter* Particles = nullptr; // played as the coins fly
    Object* StartCoins = nullptr;         // where they fly from
    int win_amount = 0;                   // twice the stake

    bool paid() const { return paid_; }

protected:
    void onEnable() override;
    int pot() const override { return win_amount; }
    bool playerGains() const override { return true; }
    Routine finish() override;

private:
    bool paid_ = false;
};

} // namespace pp
