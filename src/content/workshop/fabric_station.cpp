#include "content/workshop/fabric_station.h"

#include "casemaking/my_drag_script.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/case_layouts.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/animator.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/masked_pictures.h"
#include "platform/rigidbody.h"
#include "shop/order_values_check.h"
#include "workshop/cutter.h"
#include "workshop/texture_cutter.h"
#include "workshop/texture_trigger.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;
namespace layout = workshop_layout;

constexpr int fabrics = 35;
constexpr float slot = 200, side = 400;
constexpr float pieceSide = 240, placedSide = 460;
constexpr float dotSide = 14, dotReach = 6;
constexpr float runSpeed = 200; // reference px a second along the line
constexpr Vec2 pieceRest{30, -300}, cutterRest{340, -300};
// The cutter body (200 x 280) turns about its blade's centre, (100, 200) of the picture.
constexpr float bodyScale = 0.8f;
constexpr Vec2 bodyAt{0, (200 - 140) * bodyScale};
constexpr Color cutColour{1.0f, 0.435f, 0.639f, 1}; // Bubblegum

std::string numbered(const char* stem, int i) {
    return stem + std::to_string(i);
}

float degrees(Vec2 v) {
    return std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
}

Vec2 dotAt(int shape, int i) {
    return layout::dots[shape][(i % layout::dotCount + layout::dotCount) % layout::dotCount];
}

// The line's direction at dot i, from its neighbours.
Vec2 along(int shape, int i) {
    return dotAt(shape, i + 1) - dotAt(shape, i - 1);
}

// A hand hint whose fingertip is its origin (hand_hint's fingertip is its (66, 16)), running `clip`.
Node handHint(Node parent, std::string name) {
    constexpr float s = 0.6f;
    Node hint = parent.child(std::move(name)).size(10, 10).hidden();
    making::picture(hint, "Hand", "hand_hint", 200 * s, 240 * s)
        .at((100 - 66) * s, -(120 - 16) * s)
        .raycast(false);
    return hint;
}

// "id": the fingertip slides from `from` to `to` and fades, over and over; `press` ends each slide
// with a push (rest the finger there).
void hintLoop(Node hint, std::string id, Vec2 from, Vec2 to, bool press) {
    const float t = 1.8f;
    Clip& loop = making::anim(hint)->add({.id = std::move(id), .length = t, .loop = true});
    loop.track("", TrackProperty::LocalPosition).keys = {
        {0, {from.x, from.y, 0}, Ease::InOutSine}, {1.0f, {to.x, to.y, 0}}, {t, {to.x, to.y, 0}}};
    loop.track("", TrackProperty::Scale).keys =
        press ? std::vector<Keyframe>{{0, {1, 1, 1}},
                                      {1.1f, {1, 1, 1}, Ease::InOutSine},
                                      {1.35f, {0.85f, 0.85f, 1}, Ease::InOutSine},
                                      {1.6f, {1, 1, 1}}}
              : std::vector<Keyframe>{{0, {1, 1, 1}}};
    loop.track("Hand", TrackProperty::Alpha).keys = {
        {0, {0, 0, 0}}, {0.2f, {1, 0, 0}}, {1.5f, {1, 0, 0}}, {t, {0, 0, 0}}};
}

// The piece: the chosen fabric in a pinked square, dragged onto the case.
Node fabricPiece(Node work, Canvas* canvas, Object* bottomBar) {
    Node piece = work.image("DragFabric", sprite("ws_fabric_piece"))
                     .size(pieceSide, pieceSide)
                     .at(pieceRest.x, pieceRest.y)
                     .raycast(true);
    dragInBox(piece, canvas, ws::toolBox);
    auto* reach = piece.add<BoxCollider>();
    reach->isTrigger = true;
    reach->size = {pieceSide * 0.7f, pieceSide * 0.7f};
    auto* trigger = piece.add<Texture_Trigger>();
    trigger->BottomMenu = bottomBar;
    auto* group = piece.get<CanvasGroup>();
    PresetAnimation* clips = making::anim(piece);
    Clip& in = clips->add({.id = "In", .length = 0.35f});
    in.track("", TrackProperty::Scale).keys = {{0, {0.6f, 0.6f, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}};
    in.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::OutQuad}, {0.2f, {1, 0, 0}}};
    // The cut piece fades off the case once it has settled there; it takes no touches meanwhile.
    Clip& close = clips->add({.id = "Close", .length = 1.0f});
    close.track("", TrackProperty::Alpha).keys = {
        {0, {1, 0, 0}}, {0.5f, {1, 0, 0}, Ease::InQuad}, {1.0f, {0, 0, 0}}};
    close.at(0, [group] { group->blocksRaycasts = false; });
    // "Scale" settles the cut piece over the case, at the case's size.
    const float full = ws::caseScale * side / pieceSide;
    Clip& settle = piece.add<PresetAnimation>()->add({.id = "Scale", .length = 0.5f});
    settle.track("", TrackProperty::Scale).keys = {{0, {1.1f, 1, 1}, Ease::OutBack}, {0.5f, {full, full, 1}}};
    return piece;
}

Node cutterTool(Node work, Canvas* canvas, Texture_Trigger* trigger) {
    Node tool = work.child("Cutter").size(120, 120).at(cutterRest.x, cutterRest.y).hidden();
    dragInBox(tool, canvas, ws::toolBox);
    tool.get<MyDragScript>()->setEnabled(false); // armed once the line is (EnableDot)
    auto* dock = tool.add<BoxCollider>();
    dock->isTrigger = true;
    dock->size = {30, 30};
    auto* cutter = tool.add<Cutter>();
    Node blade =
        making::picture(tool, "Blade", "ws_cutter_blade", 120 * bodyScale, 120 * bodyScale).raycast(true);
    auto* edge = blade.add<Texture_Cutter>();
    edge->color = cutColour;
    auto* bite = blade.add<BoxCollider>();
    bite->isTrigger = true;
    bite->size = {26, 26};
    making::picture(tool, "Body", "ws_cutter", 200 * bodyScale, 280 * bodyScale)
        .at(bodyAt.x, bodyAt.y)
        .raycast(true);
    // The run along each shape's line; its end lets the cutter dock and run again.
    auto* run = tool.add<Animator>();
    for (int k = 0; k < 6; ++k) {
        Clip clip = cuttingRun(k, ws::caseCentre, ws::caseScale, numbered("Cut", k));
        clip.atEnd([cutter] { cutter->Rotate(); });
        run->addState(numbered("Cut", k), std::move(clip));
    }
    run->setEnabled(false);
    PresetAnimation* clips = making::anim(tool);
    Clip& in = clips->add({.id = "In", .length = 0.5f});
    in.track("", TrackProperty::LocalPosition).keys = {
        {0, {cutterRest.x + 260, cutterRest.y, 0}, Ease::OutBack}, {0.5f, {cutterRest.x, cutterRest.y, 0}}};
    in.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}}};
    in.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}}};
    in.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::OutQuad}, {0.25f, {1, 0, 0}}};
    in.atEnd([trigger] { trigger->EnableDot(); });
    closingTool(tool, true);
    return tool;
}

// Shape k's fabric zone under its case: child 0 the anchor where the piece is laid, child 1 the
// placed fabric carrying the cut line.
Object* fabricZone(Node c, int k, Sprite piece, Textures* station, Texture_Trigger* trigger) {
    Node zone = c.child("Fabrics").size(side, side).hidden();
    // The zone is the square inside the ring of dots, clear of them: no contacts to keep with them.
    float inner = side;
    for (const Vec2& p : layout::dots[k])
        inner = std::min(inner, std::max(std::abs(p.x), std::abs(p.y)));
    auto* box = zone.add<BoxCollider>();
    box->isTrigger = true;
    box->size = {2 * (inner - dotSide), 2 * (inner - dotSide)};
    zone.add<Rigidbody>()->type = BodyType::Static;
    zone.child("Anchor").size(10, 10).hidden();
    Node placed = zone.image("PlacedFabric", piece).size(placedSide, placedSide).raycast(false).hidden();
    station->PlacedFabric.push_back(placed.get<Image>());
    // The cut line: docking at its start (dot 2) and its dots, armed by EnableDot.
    Node dots = placed.child("Dots").size(side, side);
    auto* start = dots.add<BoxCollider>();
    start->isTrigger = true;
    start->size = {40, 40};
    start->offset = dotAt(k, 2);
    for (int i = 0; i < layout::dotCount; ++i) {
        const Vec2 p = dotAt(k, i);
        Node dot = making::picture(dots, "Dot", "ws_cut_dot", dotSide, dotSide)
                       .at(p.x, p.y)
                       .rotation(degrees(along(k, i)) - 90)
                       .tag("Dot");
        auto* shape = dot.add<BoxCollider>();
        shape->isTrigger = true;
        shape->size = {dotReach, dotReach};
        shape->setEnabled(false);
    }
    trigger->Dots.push_back(dots);
    return zone;
}
} // namespace

Clip cuttingRun(int shape, Vec2 caseCentre, float scale, std::string id) {
    std::vector<Keyframe> moves, turns, spin;
    float t = 0, turn = 0;
    const float start = degrees(along(shape, 2));
    float heading = start;
    for (int n = 0; n <= layout::dotCount; ++n) {
        const int i = 2 + n;
        const Vec2 p = caseCentre + dotAt(shape, i) * scale;
        if (n > 0) {
            t += (dotAt(shape, i) - dotAt(shape, i - 1)).length() * scale / runSpeed;
            // The heading unwrapped, so the cutter never spins round between two dots.
            float d = degrees(along(shape, i)) - heading;
            while (d > 180)
                d -= 360;
            while (d < -180)
                d += 360;
            heading += d;
            turn = heading - start;
        }
        moves.push_back({t, {p.x, p.y, 0}});
        turns.push_back({t, {turn, 0, 0}});
    }
    Clip clip{.id = std::move(id), .length = t};
    clip.track("", TrackProperty::LocalPosition).keys = std::move(moves);
    clip.track("", TrackProperty::Rotation).keys = std::move(turns);
    clip.track("Blade", TrackProperty::Rotation).keys = {{0, {0, 0, 0}}, {t, {-720 * t, 0, 0}}};
    return clip;
}

Textures* buildFabricStation(Node pages, Node play, const CaseParts& cases, Object* bottomBar,
                             Canvas* canvas) {
    Node page = barPage(pages, "Textures").size(slot * fabrics, 240);
    auto* station = page.add<Textures>();
    auto* pictures = page.add<MaskedPictures>();
    page.add<Order_values_Check>()->pouch_Bg = true;
    station->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    station->BottomMenu = bottomBar;
    const Sprite swatch = sprite("ws_fabric_swatch"), rim = sprite("ws_fabric_swatch_rim");
    const Sprite pieceMask = sprite("ws_fabric_piece"), pieceEdge = sprite("ws_fabric_piece_edge");
    const float first = -slot * (fabrics - 1) / 2;
    for (int i = 0; i < fabrics; ++i) {
        const Sprite fabric = sprite(numbered("fabric_", i));
        Node b = itemButton(page, "Button", "ws_item_frame", "ws_fabric_swatch", 110)
                     .at(first + slot * static_cast<float>(i), 0);
        b->children()[0]->get<Image>()->sprite = pictures->compose(fabric, swatch, rim);
        b.onClick([station, i] { station->changeFabric(i); });
        station->Buttons.push_back(b);
        station->Fabrics.push_back(pictures->compose(fabric, pieceMask, pieceEdge));
    }
    for (int k = 0; k < static_cast<int>(cases.cases.size()); ++k) {
        const Sprite shape = sprite(numbered("pouch_shape_", k)), trim = sprite(numbered("pouch_trim_", k));
        std::vector<Sprite> cut, looks;
        for (int i = 0; i < fabrics; ++i) {
            const Sprite fabric = sprite(numbered("fabric_", i));
            cut.push_back(pictures->compose(fabric, shape));
            looks.push_back(pictures->compose(fabric, shape, trim));
        }
        station->CutFabrics.push_back(std::move(cut));
        station->case_Texture.push_back(std::move(looks));
    }
    Node work = play.child("FabricWork").stretch().hidden();
    Node piece = fabricPiece(work, canvas, bottomBar);
    auto* trigger = piece.get<Texture_Trigger>();
    Node tool = cutterTool(work, canvas, trigger);
    for (int k = 0; k < static_cast<int>(cases.cases.size()); ++k)
        fabricZone(Node(play->scene(), cases.cases[static_cast<size_t>(k)]), k, station->Fabrics[0], station,
                   trigger);
    // The hints: drag the piece onto the case; bring the cutter to the line's start and rest on it.
    Node pieceHand = handHint(work, "PieceHand");
    hintLoop(pieceHand, "Show", pieceRest, ws::caseCentre, false);
    // One hint clip per shape ("Show<k>"), to its line's start.
    Node cutterHand = handHint(work, "CutterHand");
    for (int k = 0; k < 6; ++k)
        hintLoop(cutterHand, numbered("Show", k), cutterRest, ws::caseCentre + dotAt(k, 2) * ws::caseScale,
                 true);
    station->Hand = pieceHand;
    trigger->Hand = cutterHand;
    tool.get<Cutter>()->Hand = cutterHand;
    station->FabricWork = work;
    station->DragFabric = piece;
    station->AllCases = cases.cases;
    station->Trim = cases.trim;
    return station;
}

} // namespace pp::workshop
