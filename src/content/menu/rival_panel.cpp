#include "content/menu/rival_panel.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/player_pictures.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/main_menu.h"

namespace pp::main_menu {

Node buildRival(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("Spin").stretch().hidden();
    topBar(panel, menu, BidPanel, counters);
    Node c = card(panel, "Your rival");
    Node player = c.child("Player").size(320, 420).at(-220, 120);
    auto* display = player.add<MainMenu>();
    Node pic = player.image("PlayerImg", sprite("avatar_0")).scale(1.3f).at(0, 60).raycast(false);
    Node flag = player.image("PlayerFlag", sprite("flag_0")).at(0, -90).raycast(false);
    Node name = centred(numbers(player, "PlayerName", "User"), 320, 80).at(0, -180);
    display->Name = name.get<Text>();
    display->DisplayPic = pic.get<Image>();
    display->DisplayFlag = flag.get<Image>();
    display->ProfileImgs = playerPictures();
    display->Flag = playerFlags();

    Node vs = c.image("VS", sprite("vs_badge")).at(0, 170).raycast(false);
    bob(vs, 12, 1.8f);

    Node rival = c.child("Rival").size(320, 420).at(220, 120);
    rival.image("Pic", sprite("avatar_mystery")).scale(1.3f).at(0, 60).raycast(false);
    centred(numbers(rival, "Name", "? ? ?"), 320, 80).at(0, -180);
    soonTag(rival, {0, -90});

    caption(c, "Note", "Rivals are on their way to the parlor. Soon one is drawn here before every contest.",
            720, 200, -260);
    return panel;
}

} // namespace pp::main_menu
