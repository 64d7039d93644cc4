#include "content/workshop/bottom_bar.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/widgets.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/scroll_view.h"

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

// The bar (1080 x 300) has wells for the back control, centred on its (92, 176), and four item
// slots 200 apart centred on (282, 176) .. (882, 176): the pages' window covers the slots.
constexpr float viewW = 800, viewH = 240, viewX = 42, viewY = -26;

// The back control spins away with the bar ("Close"); the bar's "Open" brings it back.
Object* backControl(Node bar, BotomBarLevel2* pages) {
    // The control's face centres on (60, 54) of its 120 x 120 picture.
    Node back = pressable(bar, "BackButton", "ws_bar_back").at(-448, -32);
    back.add<CanvasGroup>();
    Clip& close = making::anim(back)->add({.id = "Close", .length = ws::barSlide});
    close.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InQuad},
                                                     {ws::barSlide, {90, 0, 0}}};
    close.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {ws::barSlide, {0, 0, 0}}};
    back.onClick([pages] { pages->GoBack(); });
    return back;
}
} // namespace

BottomBarParts buildBottomBar(Node parent) {
    Node bar = parent.image("BottomMenu", sprite("ws_bar")).at(0, ws::barY).hidden();
    auto* pages = bar.add<BotomBarLevel2>();
    Node view = bar.child("Scroll").size(viewW, viewH).at(viewX, viewY);
    auto* scroll = view.add<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    pages->Scroll = scroll;
    pages->BackButton = {backControl(bar, pages)};
    // Rising a little into place keeps the bar clear of the banner strip below it.
    slidingPanel(bar, {0, 60}, ws::barSlide, {"Close"}, true);
    PresetAnimation* clips = bar.get<PresetAnimation>();
    for (Clip& c : clips->clips)
        if (c.id == "Open") {
            c.track("BackButton", TrackProperty::Rotation).keys = {{0, {0, 0, 0}}};
            c.track("BackButton", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}};
        }
    return {pages, view};
}

Object* buildBottomBack(Node parent) {
    return making::picture(parent, "BottomBack", "ws_bottom_back", 1080, 300).at(0, ws::barY).hidden();
}

Node barPage(Node pages, std::string name) {
    return pages.child(std::move(name)).size(viewW, viewH).hidden();
}

} // namespace pp::workshop
