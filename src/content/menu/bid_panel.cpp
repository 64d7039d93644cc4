#include "content/menu/bid_panel.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"

#include <string>

namespace pp::main_menu {

Node buildBid(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("BidsItem").stretch().hidden();
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Place a bid");
    Node chip = c.image("Chip", sprite("bid_chip")).scale(1.4f).at(0, 200).raycast(false);
    centred(numbers(chip, "amount_text", std::to_string(config::bidAmounts[0])), 160, 90)
        .at(0, 8)
        .fontSize(64);
    float x = -270;
    for (int amount : config::bidAmounts) {
        Node small =
            c.image("Bid" + std::to_string(amount), sprite("bid_chip")).scale(0.5f).at(x, -60).raycast(false);
        centred(numbers(small, "Amount", std::to_string(amount)), 130, 80).at(0, 8).fontSize(44);
        x += 180;
    }
    caption(c, "Note", "Contests open soon: stake coins, beat a rival and win twice your bid.", 740, 160,
            -210);
    Node play = wideButton(c, "Play", ButtonColour::Pink, "Play").scale(0.66f).at(-195, -420);
    comingSoon(play, "Contests are coming soon!", {200, 70});
    wideButton(c, "Rivals", ButtonColour::Cream, "Rivals").scale(0.66f).at(195, -420).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(RivalPanel);
    });
    return panel;
}

} // namespace pp::main_menu
