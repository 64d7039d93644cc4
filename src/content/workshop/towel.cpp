/*
 * Assembles a draggable cloth and a page of buttons that choose its picture. The picture is a
 * child of the dragged node, so it can fold and change while the drag and the rubbing collider
 * stay as they are. The page needs that picture object, so the towel is built first.
 */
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

} // namespace

// Adds a group only when there is none; closingTool tests the same way, so the two may run in
// either order.
void dragInBox(Node tool, Canvas* canvas, Rect box) {
    if (!tool.get<CanvasGroup>()) tool.add<CanvasGroup>();
    auto* drag = tool.add<MyDragScript>();
    drag->canvas = canvas;
    drag->ClampType = MyDragScript::Clamping::Clamp;
    // The rect becomes limits for the centre: {-4.4, -6.3, 8.8, 14.6} gives x -4.4 to 4.4 and y
    // -6.3 to 8.3.
    drag->X1 = box.x;
    drag->X2 = box.right();
    drag->Y1 = box.y;
    drag->Y2 = box.top();
}

Node towelTool(Node parent, std::string name, Vec2 at, Canvas* canvas, Rect box) {
    Node tool = parent.child(std::move(name)).size(towelSide, towelSide).at(at.x, at.y);
    dragInBox(tool, canvas, box);
    Node picture = tool.image("TowelDefault", sprite(towelPicture(0))).size(towelSide, towelSide);
    // These clips sit on the picture and closingTool's on the tool, so both can have a "Close"
    // without clashing.
    foldClips(picture, -25, 0.3f); // the towel folds away for a new one and unfolds again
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
        // Four buttons land at -300, -100, 100 and 300; another count needs a new start to stay
        // centred.
        Node b = itemButton(page, "Button", "ws_item_frame", towelPicture(i), 110)
                     .at(-300.0f + 200.0f * static_cast<float>(i), 0);
        b.onClick([menu, i] { menu->ChangeTowel(i); });
        menu->Buttons.push_back(b);
        menu->Towel.push_back(sprite(towelPicture(i)));
    }
    return menu;
}

} // namespace pp::workshop
