/*
 * Builds the hidden panel of six pouch shapes. A free shape runs its choice at once, while a
 * locked one hands the same choice to UnlockItems to run later. The choice goes to CaseSelection
 * and to the button's Order_values_Check, then the CaseMaking scene is asked for.
 */
#include "content/menu/case_panel.h"

#include "casemaking/case_selection.h"
#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "economy/unlock_items.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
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
        // Three to a row, using the remainder for the column and whole division for the row: shape
        // 4 gets column 1 and row 1, so x is 0 and y is -130.
        float x = -260.0f + 260.0f * static_cast<float>(i % 3),
              y = 230.0f - 360.0f * static_cast<float>(i / 3);
        std::string name = "Case" + std::to_string(i);
        Node b = pressable(c, name, "case_" + std::to_string(i)).at(x, y);
        // The pouch kind is the player's first choice of the order's five.
        auto* choice = b.add<Order_values_Check>();
        choice->pouch_no = true;
        centred(body(c, name + "Label", config::caseNames[i]), 240, 70).at(x, y - 150);
        // The shape is recorded in both places before the scene changes. Everything is captured by
        // value, since the lambda outlives this pass of the loop.
        auto choose = [selection, choice, i] {
            selection->CaseSelect(i);
            choice->Click(i);
            if (GotoScene::Instance) GotoScene::Instance->SceneName("CaseMaking");
        };
        // An item id of 0 marks a shape that needs no unlocking.
        const int item = config::caseItemIds[i];
        if (item == 0) {
            b.onClick([menu, choose] {
                menu->PlayBtnSound();
                choose();
            });
            continue;
        }
        // A locked shape: a padlock cover with a video badge; a press plays the ad that opens it.
        auto* unlock = b.add<UnlockItems>();
        unlock->item_Id = item;
        unlock->_coin = true;
        unlock->perform_Function = choose;
        // Raycast is off so that a press on the padlock reaches the button under it.
        unlock->item_Lock = b.image("Lock", sprite("lock_cover")).raycast(false);
        Node sparkle = b.image("Opening", sprite("lock_sparkle")).raycast(false).hidden();
        // The sparkle grows from 0.4 to 1.5 while it fades out, and the last Shown key hides it
        // again at 0.6.
        Clip& burst = sparkle.add<PresetAnimation>()->add({.id = "Open", .length = 0.6f});
        burst.track("", TrackProperty::Scale).keys = {{0, {0.4f, 0.4f, 1}, Ease::OutQuad},
                                                      {0.6f, {1.5f, 1.5f, 1}}};
        burst.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.6f, {0, 0, 0}}};
        burst.track("", TrackProperty::Shown).keys = {{0, {1, 0, 0}}, {0.6f, {0, 0, 0}}};
        unlock->Opening = sparkle;
        b.onClick([unlock] { unlock->Unlock_Item(); });
    }
    caption(c, "Hint", "Tap a shape to start making it.", 760, 80, -440);
    return panel;
}

} // namespace pp::main_menu
