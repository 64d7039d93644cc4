#include "content/workshop/decoration_page.h"

#include "casemaking/drag.h"
#include "casemaking/my_drag_script.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "shop/order_values_check.h"
#include "workshop/instantiate_options.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

constexpr float slot = 200; // item buttons apart, as on every page

// One decoration station: its page, its pictures and how its decorations are held.
struct Kind {
    std::string_view station; // as the left menu names it
    const char* page;         // the page object's name
    const char* stem;         // pictures stem_0, stem_1, ...
    int items;
    Vec2 picture;    // the pictures' size
    float hangBelow; // how far the picture's middle lies below the point it is held by
    Vec2 icon;       // the item buttons' icon size
    bool Order_values_Check::*records;
};

const Kind kinds[] = {
    {"Stickers", "Stickers", "sticker_", 14, {160, 160}, 0, {104, 104}, &Order_values_Check::sticker},
    {"Diamonds", "Diamonds", "diamond_", 7, {128, 128}, 0, {100, 100}, &Order_values_Check::diamond},
    // A keychain hangs from the top of its ring, (80, 14) of the 160 x 220 picture.
    {"Keychains",
     "KeyChains",
     "keychain_",
     7,
     {160, 220},
     220.0f / 2 - 14,
     {80, 110},
     &Order_values_Check::keychain},
};

// The point lies a little left of the case's middle, so that a keychain in the box its station
// keeps it in stays on screen with its frame at the largest zoom; its highlight and trigger are
// centred on the case all the same.
constexpr Vec2 pointAt{ws::caseCentre.x - 30, ws::caseCentre.y};
constexpr float areaSide = 480, triggerSide = 440;
// The box (about the point) stickers and diamonds are dragged in: on screen, frame and all, at
// the largest zoom, and above the banner.
constexpr float boxX1 = -330, boxX2 = 170, boxY1 = -560, boxY2 = 500;
constexpr float optionSide = 84, optionIcon = 52, frameClear = 35;

const Kind* kindOf(std::string_view station) {
    for (const Kind& k : kinds)
        if (k.station == station) return &k;
    return nullptr;
}

std::string numbered(const char* stem, int k) {
    return stem + std::to_string(k);
}

Object* placementPoint(Node play) {
    if (Object* made = play->child("InstantiatePoint")) return made;
    Node point = play.child("InstantiatePoint").size(areaSide, areaSide).at(pointAt.x, pointAt.y).hidden();
    const float toCase = ws::caseCentre.x - pointAt.x;
    Node area = making::picture(point, "Area", "ws_deco_area", areaSide, areaSide).at(toCase, 0);
    Clip& pulse = making::anim(area)->add({.id = "Pulse", .length = 1.4f, .loop = true});
    pulse.track("", TrackProperty::Alpha).keys = {
        {0, {0.65f, 0, 0}, Ease::InOutSine}, {0.7f, {1, 0, 0}, Ease::InOutSine}, {1.4f, {0.65f, 0, 0}}};
    area.get<PresetAnimation>()->playOnStart = "Pulse";
    auto* reach = point.add<BoxCollider>();
    reach->isTrigger = true;
    reach->size = {triggerSide, triggerSide};
    reach->offset = {toCase, 0};
    point.add<Rigidbody>()->type = BodyType::Static;
    return point;
}

std::vector<Object*> finalParents(const CaseParts& cases) {
    std::vector<Object*> parents;
    for (Object* c : cases.cases) {
        Object* holder = c->child("Decorations");
        if (!holder) holder = Node(c->scene(), c).child("Decorations").size(ws::casePicture, ws::casePicture);
        parents.push_back(holder);
    }
    return parents;
}

// A round control of the options frame on one of its corners, its icon as child 0.
Node optionButton(Node frame, const char* name, const char* face, const char* icon, Vec2 at) {
    Node b = frame.button(name, sprite(face)).size(optionSide, optionSide).at(at.x, at.y);
    b.get<Button>()->pressedColor = config::palette::pressedTint;
    b.image("Icon", sprite(icon)).size(optionIcon, optionIcon).at(0, 5).raycast(false);
    return b;
}

// The decoration template: child 0 the picture (hit-tested: it is what the finger takes), child 1
// the options frame (remove, confirm, zoom in, zoom out on its corners), a trigger over the
// picture, the drag handlers (only MyDragScript on) and InstantiateOptions.
Prefab decoration(const Kind& kind, Canvas* canvas) {
    return [&kind, canvas](Scene& scene, Object* parent) -> Object* {
        const Vec2 size = kind.picture;
        Node d = Ui(scene).wrap(parent).child("Decoration").size(size.x, size.y).tag("IntanceObject");
        d.add<CanvasGroup>();
        d.image("Picture").size(size.x, size.y).pivot(0.5f, 0.5f + kind.hangBelow / size.y);

        const bool tall = size.y > size.x + 40;
        // The frame's line runs 23 px clear of the picture (its art: 230 round a 160 px picture).
        const float side = size.x + 2 * frameClear;
        const Vec2 frameSize{side, tall ? side * 290 / 230 : side};
        Node frame = making::picture(d, "Options", tall ? "ws_deco_frame_tall" : "ws_deco_frame", frameSize.x,
                                     frameSize.y)
                         .at(0, -kind.hangBelow);
        const float inset = 12 * side / 230; // the line's inset in the frame's art, at this size
        const float fx = frameSize.x / 2 - inset, fy = frameSize.y / 2 - inset;
        Node remove =
            optionButton(frame, "Remove", "ws_deco_button_cherry", "ws_deco_icon_remove", {-fx, fy});
        Node ok = optionButton(frame, "Ok", "ws_deco_button_mint", "ws_deco_icon_ok", {fx, fy});
        Node in = optionButton(frame, "ZoomIn", "ws_deco_button_sky", "ws_deco_icon_zoom_in", {fx, -fy});
        Node out = optionButton(frame, "ZoomOut", "ws_deco_button_sky", "ws_deco_icon_zoom_out", {-fx, -fy});
        // The confirm waits for the decoration to be seen over the point.
        ok.get<Button>()->setInteractable(false);
        ok->children()[0]->get<Image>()->color = Color{1, 1, 1, 0.5f};

        auto* shape = d.add<BoxCollider>();
        shape->isTrigger = true;
        shape->size = size;
        shape->offset = {0, -kind.hangBelow};

        auto* drag = d.add<MyDragScript>();
        drag->canvas = canvas;
        drag->Type = MyDragScript::PositionType::LocalPosition;
        drag->X1 = boxX1, drag->X2 = boxX2, drag->Y1 = boxY1, drag->Y2 = boxY2;
        // Both handlers are on a decoration, but one moves it: Drag's rules know nothing of the point.
        d.add<Drag>()->setEnabled(false);

        auto* options = d.add<InstantiateOptions>();
        options->Border = frame;
        remove.onClick([options] { options->Remove(); });
        ok.onClick([options] { options->Ok(); });
        in.onClick([options] { options->ZoomIn(); });
        out.onClick([options] { options->ZoomOut(); });
        return d;
    };
}
} // namespace

bool isDecorationStation(std::string_view station) {
    return kindOf(station) != nullptr;
}

InstantiateObject* buildDecorationPage(Node pages, std::string_view station, Node play,
                                       const CaseParts& cases, Canvas* canvas, Object* bar) {
    const Kind& kind = *kindOf(station);
    Node page = barPage(pages, kind.page).size(slot * static_cast<float>(kind.items), 240);
    auto* shelf = page.add<InstantiateObject>();
    shelf->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    shelf->InstantiatePoint = placementPoint(play);
    shelf->FinalParent = finalParents(cases);
    shelf->InstantiateObj = decoration(kind, canvas);
    shelf->Bottom = bar;
    shelf->canvas = canvas;
    const float first = -slot * static_cast<float>(kind.items - 1) / 2;
    for (int i = 0; i < kind.items; ++i) {
        const std::string picture = numbered(kind.stem, i);
        Node b = itemButton(page, "Button", "ws_item_frame", picture, kind.icon.x)
                     .at(first + slot * static_cast<float>(i), 0);
        b->children()[0]->setSizeDelta(kind.icon);
        auto* choice = b.add<Order_values_Check>();
        choice->*kind.records = true;
        b.onClick([shelf, choice, i] {
            choice->Click(i);
            shelf->KeyChains(i);
        });
        shelf->Buttons.push_back(b);
        shelf->ObjSprites.push_back(sprite(picture));
    }
    return shelf;
}

} // namespace pp::workshop
