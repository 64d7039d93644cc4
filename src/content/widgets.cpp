/*
 * Assembles the shared buttons, popups, texts, fade cover and toast from sprites and config
 * values. Two patterns recur: buttons carry a PressedLook beside their Button, and popups and the
 * cover carry a PresetAnimation whose closing clip hides the object when it ends. Code elsewhere
 * plays those clips by their names, so the ids must stay as they are. The builders return nodes,
 * so callers can chain their own layout over the defaults.
 */
#include "content/widgets.h"

#include "content/config.h"
#include "content/pressed_look.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/preset_animation.h"
#include "platform/screen.h"
#include "shell/toast.h"

namespace pp {

namespace {
// "Open" pops the body in; "Close" and "Back" shrink and fade it out, then hide the popup.
void addPopupAnimations(Node body, Object* popup) {
    // A closing card takes no more presses: a second tap on its button would act twice.
    auto* group = body.add<CanvasGroup>();
    auto* anim = body.add<PresetAnimation>();
    Clip& open = anim->add({.id = "Open", .length = 0.32f});
    // The closing clips leave the group switched off, so a reopened card would ignore presses
    // without this.
    open.at(0, [group] { group->interactable = true; });
    open.track("", TrackProperty::Scale).keys = {{0, {0.6f, 0.6f, 1}, Ease::OutBack}, {0.32f, {1, 1, 1}}};
    // The fade ends at half the clip, so the card is already opaque while OutBack overshoots and
    // settles.
    open.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::OutQuad}, {0.16f, {1, 0, 0}}};
    // Both ids get the same motion and ending, so callers may play either.
    for (const char* id : {"Close", "Back"}) {
        Clip& close = anim->add({.id = id, .length = 0.2f});
        close.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InQuad}, {0.2f, {0.7f, 0.7f, 1}}};
        close.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}, Ease::InQuad}, {0.2f, {0, 0, 0}}};
        close.at(0, [group] { group->interactable = false; });
        // Hiding waits for the clip's end; done at its start, the shrink would never be seen.
        close.atEnd([popup] { popup->setShown(false); });
    }
}

const char* colourName(ButtonColour c) {
    switch (c) {
    case ButtonColour::Pink:
        return "pink";
    case ButtonColour::Mint:
        return "mint";
    case ButtonColour::Cream:
        return "cream";
    }
    // Reached only by a value outside the enum, which then falls back to cream art.
    return "cream";
}

// A button in two sprites: the picture and its _pressed twin.
Node twinButton(const Node& parent, std::string name, const std::string& picture) {
    // Both pictures must exist in the catalog: Mint on a wide button asks for "button_wide_mint"
    // and "button_wide_mint_pressed".
    Sprite normal = sprite(picture), down = sprite(picture + "_pressed");
    Node b = parent.button(std::move(name), normal);
    // The twin is already darker; no tint on top of it.
    b.get<Button>()->pressedColor = Color::white();
    auto* look = b.add<PressedLook>();
    look->normal = normal;
    look->pressed = down;
    look->drop = config::pressDrop;
    return b;
}
} // namespace

Node wideButton(const Node& parent, std::string name, ButtonColour colour, std::string label) {
    Node b = twinButton(parent, std::move(name), std::string("button_wide_") + colourName(colour));
    // The label centres on (280, 78) of the 560 x 180 picture: 12 px above its middle.
    Node text = b.text("Label", std::move(label)).at(0, 12).fontSize(config::type::button);
    if (colour == ButtonColour::Cream)
        text.color(config::palette::ink);
    else
        text.color(config::palette::white).outline(config::type::buttonOutline, config::palette::ink);
    // Keeps a long label on one line, since a second line would break the centring on the picture.
    text.get<Text>()->wrap = false;
    return b;
}

Node roundButton(const Node& parent, std::string name, ButtonColour colour, std::string_view icon) {
    Node b = twinButton(parent, std::move(name), std::string("button_round_") + colourName(colour));
    // The icon centres on (100, 90) of the 200 x 200 picture: 10 px above its middle.
    b.image("Icon", sprite(icon)).size(104, 104).at(0, 10).raycast(false);
    return b;
}

Node pressable(const Node& parent, std::string name, std::string_view picture) {
    Sprite s = sprite(picture);
    Node b = parent.button(std::move(name), s);
    // With no pressed twin to swap to, the tint is what marks the press, beside the drop.
    b.get<Button>()->pressedColor = config::palette::pressedTint;
    auto* look = b.add<PressedLook>();
    look->normal = s;
    look->drop = config::pressDrop;
    return b;
}

Node background(const Node& parent, std::string_view picture) {
    return parent.image("Background", sprite(picture))
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .size(Screen::widestWidth, Screen::tallestHeight)
        .at(0, 0)
        .raycast(false);
}

// The object must still be anchored to its parent's centre; a second call would subtract the
// offset again. With anchor {0, 1}, a place of (-400, 800) becomes (-400 + 540, 800 - 960) = (140,
// -160), measured from the top-left corner. Null is ignored.
void keepToEdge(Object* o, Vec2 anchor) {
    if (!o) return;
    // Read before the anchors change, because the arithmetic below needs the centre-based
    // position.
    Vec2 at = o->anchoredPosition();
    o->setAnchors(anchor, anchor);
    o->setAnchoredPosition({at.x - (anchor.x - 0.5f) * Screen::referenceWidth,
                            at.y - (anchor.y - 0.5f) * Screen::referenceHeight});
}

PopupNodes popupWidget(const Node& parent, std::string name) {
    Node popup = parent.child(std::move(name)).stretch();
    // Added before the card so that it is drawn behind it and the card's own buttons stay
    // reachable.
    popup.image("Shade").stretch().color(config::palette::ink).alpha(0.45f); // takes the touches behind
    Node card = popup.image("Body", sprite("popup")).at(0, 40);
    // The clips move the card but hide the whole popup, so the shade goes with it.
    addPopupAnimations(card, popup);
    popup.hidden();
    return {popup, card};
}

Node popupPage(const Node& popup, std::string name) {
    Node card = popup.image(std::move(name), sprite("popup")).at(0, 40);
    // The card is passed as both the animated body and the object to hide, so closing one page
    // leaves the popup and its shade up. Unlike the popup, a page is not hidden here; the caller
    // decides which one shows first.
    addPopupAnimations(card, card);
    return card;
}

Object* fadeCover(const Node& canvas, int sortOrder, float seconds) {
    Node layer = canvas.canvas("FadeLayer", sortOrder);
    layer.stretch();
    Node fade = layer.image("Fade").stretch().color(config::palette::cream);
    fade.add<CanvasGroup>();
    auto* fades = fade.add<PresetAnimation>();
    Clip& in = fades->add({.id = "FadeIn", .length = seconds});
    in.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::InOutSine}, {seconds, {1, 0, 0}}};
    Clip& out = fades->add({.id = "FadeOut", .length = seconds});
    out.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}, Ease::InOutSine}, {seconds, {0, 0, 0}}};
    Object* f = fade;
    // A cover faded to zero alpha but still shown could go on taking touches, so it is hidden as
    // well. It must be shown again before "FadeIn" is played.
    out.atEnd([f] { f->setShown(false); });
    return fade;
}

Node heading(const Node& parent, std::string name, std::string text) {
    return parent.text(std::move(name), std::move(text))
        .fontSize(config::type::heading)
        .color(config::palette::white)
        .outline(config::type::headingOutline, config::palette::ink);
}

Node body(const Node& parent, std::string name, std::string text) {
    Node n = parent.text(std::move(name), std::move(text))
                 .fontSize(config::type::body)
                 .color(config::palette::ink);
    // Only body text sets a font by name; headings and numbers keep the default of a text node.
    n.get<Text>()->font = "regular";
    return n;
}

Node numbers(const Node& parent, std::string name, std::string text) {
    return parent.text(std::move(name), std::move(text))
        .fontSize(config::type::numbers)
        .color(config::palette::ink);
}

Toast* addToast(const Node& canvas) {
    Node root = canvas.child("Toast").stretch();
    // The pill's text area is x 140..860 of the 900 x 150 picture.
    // Above the banner strip and the home panel's shelf of extras.
    Node note = root.image("Note", sprite("toast")).scale(0.85f).at(0, -500).raycast(false);
    // The note lies over the scene's controls, so touches have to pass through it.
    note.add<CanvasGroup>()->blocksRaycasts = false;
    Node text = body(note, "Message", "");
    // The text area's middle is (140 + 860) / 2 = 500, against 450 for the picture, hence the 50
    // px shift to the right.
    text.size(700, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(50, 5);
    auto* toast = root.add<Toast>();
    toast->Message = text.get<Text>();
    toast->Seconds = config::toastSeconds;
    return toast;
}

} // namespace pp
