#include "content/menu/mode_panel.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"

#include <string>

namespace pp::main_menu {

Node buildModes(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("ModeSelection").stretch().hidden();
    topBar(panel, menu, HomePanel, counters);
    Node c = card(panel, "Choose a mode");
    struct Mode {
        const char* name;
        const char* picture;
        const char* label;
        const char* line;
        float x;
        int next;
    };
    for (Mode m : {Mode{"SimpleMode", "mode_shop", "Shop", "Serve customers", -200, CustomerPanel},
                   Mode{"MultiMode", "mode_contest", "Contest", "Beat a rival", 200, BidPanel}}) {
        Node b = pressable(c, m.name, m.picture).scale(0.82f).at(m.x, 40);
        // On the card's label band (its centre 160 px below the card's), inside the stitching.
        b.text("Label", m.label)
            .at(0, -160)
            .size(360, 90)
            .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
            .fontSize(config::type::button)
            .color(config::palette::ink);
        centred(body(c, std::string(m.name) + "Line", m.line), 360, 70)
            .at(m.x, -250)
            .fontSize(config::type::caption);
        int next = m.next;
        b.onClick([menu, next] {
            menu->PlayBtnSound();
            menu->ChangeMenu(next);
        });
    }
    caption(c, "Hint", "Tap a card to step in.", 760, 80, -420);
    return panel;
}

} // namespace pp::main_menu
