/*
 * Builds the hidden shop panel: a silhouette with a question mark in its bubble, a note that
 * customers come later, and a button that leads to the choice of shape instead.
 */
#include "content/menu/customer_panel.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"

namespace pp::main_menu {

Node buildCustomer(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("CustomerScene").stretch().hidden();
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Your shop");
    Node who = c.image("Customer", sprite("customer_silhouette")).scale(0.78f).at(-130, 130).raycast(false);
    bob(who, 10, 2.4f);
    Node bubble = c.image("Order", sprite("popup")).scale(0.36f).at(200, 300).raycast(false);
    // The bubble's scale of 0.36 applies to its children too, so sizes here are given large: type
    // of 220 shows at about 79.
    centred(numbers(bubble, "Question", "?"), 400, 300)
        .at(0, -20)
        .fontSize(220)
        .color(config::palette::lilacPop);
    soonTag(c, {200, 170});
    caption(c, "Note", "Customers with orders arrive soon. Until then, make a pouch just the way you like!",
            740, 180, -250);
    wideButton(c, "MakePouch", ButtonColour::Pink, "Make a pouch").scale(0.9f).at(0, -440).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(CasePanel);
    });
    return panel;
}

} // namespace pp::main_menu
