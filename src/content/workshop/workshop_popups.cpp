/*
 * Builds the workshop's two cards and its passing note under the overlay node the caller gives,
 * and returns the root object of each. The cards hold no state of their own: their buttons call
 * back into the Level2Load captured at building, either to close the card by its number or to go
 * on through nextBtn. The note needs no button, since its clip hides it at the end.
 */
#include "content/workshop/workshop_popups.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/settings_switches.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "shell/sounds.h"

namespace pp::workshop {

namespace {
namespace ws = config::workshop;
const Vec2 centre{0.5f, 0.5f};

// The popup card's title on its ribbon (centre (430, 92) of the 860 x 900 card).
void title(Node body_, const char* text) {
    heading(body_, "Title", text).size(600, 100).anchors(centre, centre).at(0, 362);
}
} // namespace

Object* buildSettingsPopup(Node overlay, Level2Load* root) {
    auto [popup, body_] = popupWidget(overlay, "SettingsPopup");
    title(body_, "Settings");
    addSettingsSwitches(popup, body_, 220, 150);
    // The 0 is this card's place in Level2Load's Popup list, and the leave card uses 1.
    // buildWorkshopScene fills that list in the same order, so both must change together.
    wideButton(body_, "GoOn", ButtonColour::Pink, "Go on").scale(0.8f).at(0, -110).onClick([root] {
        root->SettingsClose(0);
    });
    wideButton(body_, "Home", ButtonColour::Cream, "Home").scale(0.8f).at(0, -280).onClick([root] {
        playSfx(Sfx::Click);
        root->nextBtn();
    });
    return popup;
}

Object* buildLeavePopup(Node overlay, Level2Load* root) {
    auto [popup, body_] = popupWidget(overlay, "LeavePopup");
    title(body_, "Leave?");
    body(body_, "Text", "This pouch is not finished yet. Leave the workshop without it?")
        .size(640, 200)
        .anchors(centre, centre)
        .at(0, 150);
    wideButton(body_, "Stay", ButtonColour::Pink, "Stay").scale(0.8f).at(0, -90).onClick([root] {
        root->SettingsClose(1);
    });
    wideButton(body_, "Leave", ButtonColour::Cream, "Leave").scale(0.8f).at(0, -260).onClick([root] {
        playSfx(Sfx::Click);
        root->nextBtn();
    });
    return popup;
}

Object* buildFailedNote(Node overlay) {
    // The note's pill (900 x 150) keeps its words between x 140 and 860. It comes at the counter,
    // above the customer's head, so the frown it goes with stays in sight.
    Node note = making::picture(overlay, "levelFailed", "toast", 900, 150).at(0, 600).hidden();
    // The note lies on the overlay above the play area; without this it would catch taps meant for
    // what is under it.
    note.add<CanvasGroup>()->blocksRaycasts = false;
    heading(note, "Title", "Not quite!").size(700, 100).anchors(centre, centre).at(50, 4).get<Text>()->wrap =
        false;
    // The extra 0.6 s is 0.3 s of popping in and 0.3 s of shrinking, so the note stands at full
    // size for exactly failedNoteSeconds. With 2 seconds the clip lasts 2.6 and holds from 0.3 to
    // 2.3.
    const float t = ws::failedNoteSeconds + 0.6f;
    Clip& show = making::anim(note)->add({.id = "Show", .length = t});
    show.track("", TrackProperty::Scale).keys = {{0, {0.4f, 0.4f, 1}, Ease::OutBack},
                                                 {0.3f, {1, 1, 1}},
                                                 {t - 0.3f, {1, 1, 1}, Ease::InBack},
                                                 {t, {0.5f, 0.5f, 1}}};
    // Only the first number of each key carries the alpha.
    show.track("", TrackProperty::Alpha).keys = {
        {0, {0, 0, 0}}, {0.15f, {1, 0, 0}}, {t - 0.2f, {1, 0, 0}}, {t, {0, 0, 0}}};
    Object* o = note;
    // The clip hides the note but has no track that shows it, so showing it belongs to playing it.
    show.atEnd([o] { o->setShown(false); });
    return note;
}

} // namespace pp::workshop
