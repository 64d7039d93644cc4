/*
 * Lays out the draw of a rival: the player's plate on the left, two reels and a name on the right,
 * and a badge bobbing between them. The builder only sets the stage; Spin receives the images, the
 * texts and the reel strips, whose clips wait under the name "Spin". The picture lists go to Spin
 * first, because the reels take their fillers from them.
 */
#include "content/menu/rival_panel.h"

#include "competition/spin.h"
#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/player_pictures.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "platform/rect_mask.h"

#include <string>

namespace pp::main_menu {

namespace {
// A reel in a masked window: pictures stacked above the slot that ends in view; "Spin" runs the
// strip down through them, fast and then settling, so the slot lands last. Returns the strip.
Node reel(Node parent, std::string name, Vec2 at, Vec2 window, float scale,
          const std::vector<Sprite>& fillers, const std::vector<int>& order, Image*& slot,
          const char* slotName, const char* restPicture) {
    Node box = parent.child(name + "Window").size(window.x, window.y).at(at.x, at.y);
    box.image("Well").stretch().color(config::palette::cream).raycast(false);
    Node mask = box.child("Mask").stretch();
    mask.add<RectMask>();
    Node strip = mask.child(name).size(window.x, window.y);
    // slot is the caller's own pointer, filled in by reference, so setting its sprite later
    // changes the picture on which the reel stops.
    slot = strip.image(slotName, sprite(restPicture)).scale(scale).raycast(false).get<Image>();
    // The slot sits at 0 and the fillers go up from there, one window height apart, so a single
    // picture fills the window whenever the strip stands at a multiple of that height.
    float y = window.y;
    // Each number is an index into fillers and must be below its size; it also names the child, so
    // a number used twice would give two children one name.
    for (int i : order) {
        strip.image("Blur" + std::to_string(i), fillers[static_cast<size_t>(i)])
            .scale(scale)
            .at(0, y)
            .raycast(false);
        y += window.y;
    }
    Clip& spin = strip.add<PresetAnimation>()->add({.id = "Spin", .length = 2.4f});
    // After the loop y is one step past the last filler. With ten fillers in a window 200 high it
    // ends at 2200, so top is -2000 and the clip starts on the topmost picture. By 1.4 s the strip
    // is at -500, and the remaining 500 take a full second.
    const float top = -(y - window.y);
    spin.track("", TrackProperty::LocalPosition).keys = {
        {0, {0, top, 0}, Ease::Linear}, {1.4f, {0, top * 0.25f, 0}, Ease::OutBack}, {2.4f, {0, 0, 0}}};
    // Added after the mask, so the frame draws over the edges of the strip; 36 more in each
    // direction makes a rim of 18 on every side.
    box.image("Frame", sprite("spin_window")).size(window.x + 36, window.y + 36).raycast(false);
    return strip;
}
} // namespace

Node buildRival(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("Spin").stretch().hidden();
    auto* spin = panel.add<Spin>();
    spin->PicSprites = playerPictures();
    spin->FlagSprites = playerFlags();
    // No way back: the stake is taken, and the draw leads on to the case choice by itself.
    topBar(panel, menu, -1, counters);
    Node c = card(panel, "Your rival");

    Node player = c.child("Player").size(320, 420).at(-220, 120);
    spin->PlayerImg =
        player.image("PlayerImg", sprite("avatar_0")).scale(1.25f).at(0, 78).raycast(false).get<Image>();
    spin->PlayerFlag = player.image("PlayerFlag", sprite("flag_0")).at(0, -118).raycast(false).get<Image>();
    spin->PlayerName = centred(numbers(player, "PlayerName", "User"), 320, 80).at(0, -215).get<Text>();

    Node vs = c.image("VS", sprite("vs_badge")).at(0, 170).raycast(false);
    bob(vs, 12, 1.8f);

    Node rival = c.child("Rival").size(320, 420).at(220, 120);
    spin->PicAnim = reel(rival, "PicStrip", {0, 78}, {200, 200}, 1.25f, spin->PicSprites,
                         {3, 7, 1, 9, 5, 0, 10, 4, 8, 2}, spin->Pic, "Pic", "avatar_mystery");
    spin->FlagAnim = reel(rival, "FlagStrip", {0, -118}, {130, 92}, 1, spin->FlagSprites,
                          {6, 13, 2, 17, 9, 4, 11, 0, 15, 7}, spin->Flag, "Flag", "flag_mystery");
    spin->Name = centred(numbers(rival, "Name", "? ? ?"), 320, 80).at(0, -215).get<Text>();

    caption(c, "Note",
            "A rival is drawn from the parlor's regulars. Make the better pouch before the clock runs out!",
            720, 200, -260);
    return panel;
}

} // namespace pp::main_menu
