/*
 * Builds the hidden panel where the player sets a stake and starts a contest. One BidsItem on the
 * panel gets the list of bids and the text to update, and the arrows and Play just call it.
 */
#include "content/menu/bid_panel.h"

#include "competition/bids_item.h"
#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"

#include <string>

namespace pp::main_menu {

Node buildBid(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("BidsItem").stretch().hidden();
    auto* bids = panel.add<BidsItem>();
    // The chip's text below starts from bidAmounts[0], the first entry of this list, so the config
    // needs at least one bid.
    bids->bid_Amounts.assign(std::begin(config::bidAmounts), std::end(config::bidAmounts));
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Place a bid");
    Node chip = c.image("Chip", sprite("bid_chip")).scale(1.4f).at(0, 200).raycast(false);
    bob(chip, 8, 2.4f);
    Node amount = centred(numbers(chip, "amount_text", std::to_string(config::bidAmounts[0])), 160, 90)
                      .at(0, 8)
                      .fontSize(64);
    bids->amount_text = amount.get<Text>();
    // The arrows either side of the chip: the previous bid on the left, the next on the right.
    Node minus = pressable(c, "Minus", "bid_arrow").at(-300, 200).onClick([bids] { bids->minus_Amount(); });
    // A negative x scale mirrors the shared arrow picture, so one sprite serves both sides.
    minus->setLocalScale({-1, 1, 1});
    pressable(c, "Add", "bid_arrow").at(300, 200).onClick([bids] { bids->add_Amount(); });
    caption(c, "Note", "Stake coins, beat a rival and win twice your bid.", 740, 160, -150);
    wideButton(c, "Play", ButtonColour::Pink, "Play").scale(0.8f).at(0, -400).onClick([bids] {
        bids->PlayMultiMode();
    });
    return panel;
}

} // namespace pp::main_menu
