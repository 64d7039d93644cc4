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
    foldClips(brush, 30, 0.35f); // the brush folds away for a new glitter and springs open with it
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
