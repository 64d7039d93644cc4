/*
 * Puts the whole main menu into a scene in one pass: background, panels, popups, then the wallet
 * and the notes. The panel builders share one list of coin counters, which the daily gift and the
 * wallet receive once it has been through all the panels.
 */
#include "content/menu/main_menu_scene.h"

#include "content/menu/album_panel.h"
#include "content/menu/bid_panel.h"
#include "content/menu/case_panel.h"
#include "content/menu/daily_gift_popup.h"
#include "content/menu/home_panel.h"
#include "content/menu/info_popup.h"
#include "content/menu/mode_panel.h"
#include "content/menu/profile_popup.h"
#include "content/menu/rival_panel.h"
#include "content/menu/settings_popup.h"
#include "content/shared_objects.h"
#include "content/shop/customer_panel.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/main_menu.h"
#include "shell/menu_scenes.h"
#include "shell/toast.h"

#include <vector>

namespace pp {

void buildMainMenuScene(Scene& scene) {
    namespace m = main_menu;
    Node canvas = openScene(scene);
    background(canvas, "bg_menu");

    // The panels wire their buttons to this component while they are built, so it has to exist
    // before them. The order of its panel list is the index ChangeMenu is called with, so it must
    // match the Panel enum.
    auto* menu = canvas.add<MenuScenes>();
    std::vector<Object*> counters;
    // Panels first, so the popups, the flying coins and the notes draw over them.
    menu->AllMainMenu = {m::buildHome(canvas, menu, counters),
                         m::buildModes(canvas, menu, counters),
                         m::buildCaseChoice(canvas, menu, counters),
                         m::buildRival(canvas, menu, counters),
                         shop::buildCustomerPanel(canvas, menu, counters),
                         m::buildBid(canvas, menu, counters),
                         m::buildAlbum(canvas, menu, counters)};
    menu->SettingPopup = m::buildSettingPopup(canvas, menu);
    menu->InfoPopup = m::buildInfoPopup(canvas, menu);
    // The plate is found by its path, as is the daily reward below, so the home panel must already
    // be built with children of exactly these names.
    m::buildProfilePopup(canvas, {canvas->child("Home/Profile")->get<MainMenu>()});
    m::buildDailyGift(canvas, Node(scene, canvas->child("Home/DailyReward")), counters);
    addWallet(canvas, counters);
    addToast(canvas);
}

} // namespace pp
