#include "content/workshop/towel.h"

#include "casemaking/my_drag_script.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

constexpr float towelSide = 220;

std::string towelPicture(int i) {
    return "ws_towel_" + std::to_string(i);
}

// The towel folds away for a new one ("Close") and unfolds again ("Open"); it stays shown.
void swapClips(Node picture) {
    auto* clips = making::anim(picture);
    Clip& fold = clips->add({.id = "Close", .length = 0.25f});
    fold.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InBack}, {0.25f, {0, 0, 1}}};
    fold.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InQuad}, {0.25f, {-25, 0, 0}}};
    Clip& unfold = clips->add({.id = "Open", .length = 0.3f});
    unfold.track("", TrackProperty::Scale).keys = {{0, {0, 0, 1}, Ease::OutBack}, {0.3f, {1, 1, 1}}};
    unfold.track("", TrackProperty::Rotation).keys = {{0, {25, 0, 0}, Ease::OutQuad}, {0.3f, {0, 0, 0}}};
}
} // namespace

void dragInBox(Node tool, Canvas* canvas, Rect box) {
    if (!tool.get<CanvasGroup>()) tool.add<CanvasGroup>();
    auto* drag = tool.add<MyDragScript>();
    drag->canvas = canvas;
    drag->ClampType = MyDragScript::Clamping::Clamp;
    drag->X1 = box.x;
    drag->X2 = box.right();
    drag->Y1 = box.y;
    drag->Y2 = box.top();
}

Node towelTool(Node parent, std::string name, Vec2 at, Canvas* canvas, Rect box) {
    Node tool = parent.child(std::move(name)).size(towelSide, towelSide).at(at.x, at.y);
    dragInBox(tool, canvas, box);
    Node picture = tool.image("TowelDefault", sprite(towelPicture(0))).size(towelSide, towelSide);
    swapClips(picture);
    // The middle of the cloth rubs: small enough that a rub goes off a drop and on again.
    auto* face = tool.add<BoxCollider>();
    face->isTrigger = true;
    face->size = {120, 110};
    closingTool(tool, false);
    return tool;
}

Level2Towel* buildTowel(Node parent, const CaseParts& cases, Object* bottomBar, Canvas* canvas) {
    Node tool = towelTool(parent, "Towel", ws::towelAt, canvas, ws::toolBox).hidden();
    auto* towel = tool.add<Level2Towel>();
    towel->BottomBar = bottomBar;
    towel->Dust = cases.dust;
    return towel;
}

TowelMenu* buildTowelPage(Node pages, Object* towelDefault) {
    Node page = barPage(pages, "TowelMenu");
    auto* menu = page.add<TowelMenu>();
    menu->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    menu->TowelDefault = towelDefault;
    for (int i = 0; i < ws::towels; ++i) {
        Node b = itemButton(page, "Button", "ws_item_frame", towelPicture(i), 110)
                     .at(-300.0f + 200.0f * static_cast<float>(i), 0);
        b.onClick([menu, i] { menu->ChangeTowel(i); });
        menu->Buttons.push_back(b);
        menu->Towel.push_back(sprite(towelPicture(i)));
    }
    return menu;
}

} // namespace pp::workshop
