/*
 * Places and wires the pieces that the menu panels have in common. The builders add children to
 * the node they are given, and those that return a node let the caller go on chaining its position
 * or scale. Touch handlers keep copies of what they need, since they run long after the builder
 * has returned.
 */
#include "content/menu/panel_parts.h"

#include "content/config.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/sound_manager.h"
#include "shell/toast.h"

namespace pp::main_menu {

Node centred(Node n, float w, float h) {
    return n.size(w, h).anchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void bob(Node n, float height, float seconds) {
    auto* anim = n.add<PresetAnimation>();
    Clip& c = anim->add({.id = "Bob", .length = seconds, .loop = true});
    // The bob swings around wherever the node stands now, so call this after at(); a position set
    // later would be overwritten by the clip.
    Vec3 rest = n->localPosition();
    // With height 12 and seconds 1.8 the node rests at 0 s, is 12 higher at 0.9 s and rests again
    // at 1.8 s. The equal first and last keys keep the loop from jumping.
    c.track("", TrackProperty::LocalPosition).keys = {
        {0, rest, Ease::InOutSine},
        {seconds / 2, rest + Vec3{0, height, 0}, Ease::InOutSine},
        {seconds, rest}};
    anim->playOnStart = "Bob";
}

Node soonTag(Node parent, Vec2 at) {
    Node tag = parent.image("Soon", sprite("soon_tag")).at(at.x, at.y).raycast(false);
    tag.text("Label", "Soon")
        .at(0, 5)
        .fontSize(config::type::caption)
        .color(config::palette::white)
        .outline(3, config::palette::ink);
    return tag;
}

void comingSoon(Node control, std::string note, Vec2 tagAt) {
    Node tag = soonTag(control, tagAt).scale(0.8f);
    tag->child("Label")->get<Text>()->wrap = false;
    control.onClick([note = std::move(note)] {
        playSfx(Sfx::Click);
        // In a scene without a toast the control still clicks, but shows no note.
        if (Toast::Instance) Toast::Instance->Show(note);
    });
}

void topBar(Node panel, MenuScenes* menu, int back, std::vector<Object*>& counters) {
    // Added before the early return, so a panel without a way back still gets its counter and
    // still reports it in the list.
    counters.push_back(coinCounter(panel, {330, 830}));
    keepToEdge(counters.back(), {1, 1});
    if (back < 0) return;
    Node backButton = roundButton(panel, "Back", ButtonColour::Cream, "icon_back").scale(0.8f).at(-420, 830);
    backButton.onClick([menu, back] {
        menu->PlayBtnSound();
        menu->ChangeMenu(back);
    });
    keepToEdge(backButton, {0, 1});
}

Node card(Node panel, const char* title, float y) {
    Node c = panel.image("Card", sprite("panel")).at(0, y).raycast(false);
    // The title centres on (450, 90) of the 900 x 1200 picture.
    centred(heading(c, "Title", title), 760, 110).at(0, 510);
    return c;
}

Node caption(Node parent, std::string name, std::string text, float w, float h, float y) {
    Node n = centred(body(parent, std::move(name), std::move(text)), w, h).at(0, y);
    return n;
}

} // namespace pp::main_menu
