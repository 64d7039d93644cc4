/*
 * Puts the hand-in component on its own child of the parent and builds the hidden result card on
 * the overlay. The two are linked both ways: the component holds the card, and the card's button
 * calls the component's MainMenu.
 */
#include "content/workshop/hand_in.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"

namespace pp::workshop {

namespace {
const Vec2 centre{0.5f, 0.5f};

// The card over a shade; "Open" fades the shade in and pops the card.
Object* resultCard(Node overlay, HandInStandIn* handIn) {
    Node result = overlay.child("Result").stretch().hidden();
    result.add<CanvasGroup>();
    result.image("Shade").stretch().color(config::palette::ink).alpha(0.45f);
    Node card = result.image("Body", sprite("popup")).at(0, 40);
    heading(card, "Title", "Handed in!").size(600, 100).anchors(centre, centre).at(0, 362);
    body(card, "Text", "Contests are on their way. Soon your pouch will face a rival's!")
        .size(640, 240)
        .anchors(centre, centre)
        .at(0, 100);
    wideButton(card, "MainMenu", ButtonColour::Pink, "Main menu").scale(0.8f).at(0, -170).onClick([handIn] {
        handIn->MainMenu();
    });
    Clip& open = making::anim(result)->add({.id = "Open", .length = 0.35f});
    // The fade ends at 0.2 s while the card's pop runs on to 0.35 s, so the end of the pop is seen
    // at full strength.
    open.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::OutQuad}, {0.2f, {1, 0, 0}}};
    open.track("Body", TrackProperty::Scale).keys = {{0, {0.6f, 0.6f, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}};
    return result;
}
} // namespace

HandInStandIn* buildHandIn(Node parent, Node overlay) {
    auto* handIn = parent.child("HandIn").add<HandInStandIn>();
    // The component exists before the card is built, as the card's button keeps a pointer to it.
    handIn->Result = resultCard(overlay, handIn);
    return handIn;
}

} // namespace pp::workshop
