#pragma once
// The small builders the main menu's panels share: centred boxes, a bob, the "Soon" tag, the top
// bar, the panel card and its captions.
#include "platform/ui_builder.h"
#include "shell/menu_scenes.h"

#include <string>
#include <vector>

namespace pp::main_menu {

// The panels of the menu, by the index MenuScenes switches them with.
enum Panel {
    HomePanel = 0,
    ModePanel = 1,
    CasePanel = 2,
    RivalPanel = 3,
    CustomerPanel = 4,
    BidPanel = 5,
    AlbumPanel = 6
};

// Sizes the node to w x h and anchors it on its parent's centre.
Node centred(Node n, float w, float h);
// A looping clip on an object: a gentle bob up and down.
void bob(Node n, float height, float seconds);
// The "Soon" tag on something still being built, centred on at.
Node soonTag(Node parent, Vec2 at);
// A control whose behaviour is still being built: it wears a "Soon" tag and, when tapped, says so.
void comingSoon(Node control, std::string note, Vec2 tagAt);
// The top bar of every panel but home: the coin counter and a back button to panel back (none for
// a back below 0).
void topBar(Node panel, MenuScenes* menu, int back, std::vector<Object*>& counters);
// A panel card with its title on the awning; returns the card.
Node card(Node panel, const char* title, float y = -20);
Node caption(Node parent, std::string name, std::string text, float w, float h, float y);

} // namespace pp::main_menu
