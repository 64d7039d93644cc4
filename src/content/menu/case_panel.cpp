#include "content/menu/case_panel.h"

#include "casemaking/case_selection.h"
#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "shell/goto_scene.h"
#include "shop/order_values_check.h"

#include <string>

namespace pp::main_menu {

Node buildCaseChoice(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("CaseSelection").stretch().hidden();
    auto* selection = panel.add<CaseSelection>();
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Pick a shape");
    for (int i = 0; i < 6; ++i) {
        float x = -260.0f + 260.0f * static_cast<float>(i % 3),
              y = 230.0f - 360.0f * static_cast<float>(i / 3);
        std::string name = "Case" + std::to_string(i);
        Node b = pressable(c, name, "case_" + std::to_string(i)).at(x, y);
        // The pouch kind is the player's first choice of the order's five.
        auto* choice = b.add<Order_values_Check>();
        choice->pouch_no = true;
        centred(body(c, name + "Label", config::caseNames[i]), 240, 70).at(x, y - 150);
        b.onClick([menu, selection, choice, i] {
            menu->PlayBtnSound();
            selection->CaseSelect(i);
            choice->Click(i);
            if (GotoScene::Instance) GotoScene::Instance->SceneName("CaseMaking");
        });
    }
    caption(c, "Hint", "Tap a shape to start making it.", 760, 80, -440);
    return panel;
}

} // namespace pp::main_menu
