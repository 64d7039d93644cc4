#pragma once
// What the win and lose popups share: the two stakes of the contest (saved "bid_Amount") on the
// player's side (Left) and the rival's (Right) flow into one side, a step a frame (20 when the
// pot is above 900, else 2), until the losing side is empty; then both sides go and the pot shows
// in the centre. The count is display only: what the pot pays was settled when the popup opened.
#include "platform/component.h"
#include "platform/text.h"

namespace pp {

class StakePot : public Component {
public:
    Text* Left = nullptr;        // the player's side; its parent is the side's box
    Text* Right = nullptr;       // the rival's side; likewise
    Text* Center = nullptr;      // the pot
    Object* CenterObj = nullptr; // animation "Center"

    // Starts the count once per opening; later calls do nothing.
    void Coins();
    // Ticks counted so far in this opening, and whether the count has ended.
    int ticks() const { return ticks_; }
    bool counted() const { return counted_; }

    // The step of a pot: 20 above 900 coins, else 2.
    static int stepFor(int pot);

protected:
    void onEnable() override;
    // The pot counted (twice the stake) and the side that grows.
    virtual int pot() const = 0;
    virtual bool playerGains() const = 0;
    // After the pot shows in the centre.
    virtual Routine finish() = 0;
    int stake() const;
    int twiceStake() const; // stopping at the 32-bit end

private:
    Routine count();
    bool started_ = false;
    bool counted_ = false;
    int ticks_ = 0;
};

} // namespace pp
