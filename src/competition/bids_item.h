#pragma once
// The bid panel of the main menu: the player steps through bid_Amounts with the arrows (both ends
// wrap round, with a second click) and stakes the bid shown with Play. The stake leaves the wallet
// at once and is saved as "bid_Amount"; only then does the rival draw (panel 3) open. A bid above
// the balance is refused with a note and changes nothing.
//
// bid_Amounts keeps only bids above 0: a stake of nothing (or a negative one, which would add
// coins) is dropped with a log line when the panel is built.
#include "platform/component.h"
#include "platform/text.h"

#include <vector>

namespace pp {

class BidsItem : public Component {
public:
    static constexpr const char* moreCoinsNote = "You need more coins for this bid.";

    Text* amount_text = nullptr;
    std::vector<int> bid_Amounts;
    int current_bidAmount = 0; // the bid shown; 0 with no bid
    int a = -1;                // its position in bid_Amounts

    void add_Amount();
    void minus_Amount();
    // Returns whether the stake was taken and the draw opened.
    bool PlayMultiMode();

protected:
    void awake() override;
    void start() override;

private:
    void step(int by);
};

} // namespace pp
