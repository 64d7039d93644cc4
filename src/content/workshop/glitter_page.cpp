#include "content/workshop/glitter_page.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/touch_painter.h"
#include "workshop/glitter_brush.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

constexpr int glitters = 8;
constexpr float slot = 200;
// The brush picture (160 x 240) has its bristle tip at (80, 232): 112 px below its middle, which
// is where the finger holds it.
constexpr float brushW = 160, brushH = 240, tipBelowMiddle = 112;
constexpr float stampRadius = 26; // layer pixels: a plump stroke on the 400 px case

std::string glitterPicture(int i) {
    return "ws_glitter_" + std::to_string(i);
}

// The brush folds away for a new glitter ("Close") and springs open with it ("Open").
void brushClips(Node brush) {
    auto* clips = making::anim(brush);
    Clip& fold = clips->add({.id = "Close", .length = 0.25f});
    fold.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InBack}, {0.25f, {0, 0, 1}}};
    fold.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InQuad}, {0.25f, {30, 0, 0}}};
    Clip& open = clips->add({.id = "Open", .length = 0.35f});
    open.track("", TrackProperty::Scale).keys = {{0, {0, 0, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}};
    open.track("", TrackProperty::Rotation).keys = {{0, {-30, 0, 0}, Ease::OutQuad}, {0.35f, {0, 0, 0}}};
}

Object* buildBrush(Node play, Canvas* canvas) {
    Node brush =
        play.child("GlitterBrush").size(brushW, brushW).at(ws::cleanerAt.x, ws::cleanerAt.y).hidden();
    brush.image("Picture", sprite("ws_glitter_brush")).size(brushW, brushH).at(0, tipBelowMiddle);
    auto* painter = brush.add<TouchPainter>();
    painter->brush.radius = stampRadius;
    painter->brush.hardness = 0.7f;
    auto* tool = brush.add<GlitterBrush>();
    tool->canvas = canvas;
    tool->box = ws::toolBox;
    brushClips(brush);
    return brush;
}
} // namespace

Glitters* buildGlitterPage(Node pages, Node play, Canvas* canvas) {
    Node page = barPage(pages, "Glitter").size(slot * glitters, 240);
    auto* station = page.add<Glitters>();
    station->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    station->GlitterBrush = buildBrush(play, canvas);
    for (int i = 0; i < glitters; ++i) {
        Node b = itemButton(page, "Button", "ws_item_frame", glitterPicture(i), 104)
                     .at(-slot * (glitters - 1) / 2 + slot * static_cast<float>(i), 0);
        b.onClick([station, i] { station->ChangeTexture(i); });
        station->Buttons.push_back(b);
        station->GlitterTexture.push_back(sprite(glitterPicture(i)));
    }
    return station;
}

} // namespace pp::workshop
