/*
 * Builds the gradient page, the pictures laid over the cases and the spray bottle, and ties them
 * together through one GradientColors component. The buttons hand their index to ChangeGradient,
 * and the mist colours, labels, stickers and composed pictures are stored in that same order, so
 * one index picks a whole look. The per-case lists follow the order of the cases instead. The
 * bottle and the pictures start hidden, with the bottle's dragging and the cases' trigger boxes
 * switched off.
 */
#include "content/workshop/gradient_station.h"

#include "casemaking/my_drag_script.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/masked_pictures.h"
#include "platform/rigidbody.h"
#include "shop/order_values_check.h"
#include "workshop/gradient_bottle.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

constexpr int gradients = 8;
constexpr float slot = 200, side = 400;
// The bottle pictures are 200 x 320 with the nozzle's tip on their (40, 40), the bottle's origin.
constexpr Vec2 bottleCentre{100 - 40, -(160 - 40)};
// The sticker is centred on the picture's pixel (110, 200), counted from the top left: 10 right of
// the middle and 40 below it, so (60 + 10, -120 - 40) = (70, -160) from the nozzle's tip.
constexpr Vec2 stickerAt{bottleCentre.x + (110 - 100), bottleCentre.y + (160 - 200)};
constexpr Vec2 labelAt{bottleCentre.x + (110 - 100), bottleCentre.y + (160 - 278)};

std::string numbered(const char* stem, int i) {
    return stem + std::to_string(i);
}

// Gradients 0-4 are the order's gradient backgrounds (fabric_30 .. fabric_34); 5-7 are the
// workshop's own.
std::string pattern(int i) {
    // Index 4 gives "fabric_34" and 5 gives "ws_gradient_5": the second family keeps the index
    // itself, so its numbers start at 5.
    return i < 5 ? numbered("fabric_", 30 + i) : numbered("ws_gradient_", i);
}

Color rgb(uint32_t v) {
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f, 1};
}

// The mist's colour over its life: from the gradient's top colour to its bottom one.
ColorGradient mistColours(int i) {
    // One row per gradient, in button order. Raising `gradients` without adding a row still
    // compiles and leaves that row zero, which is a black mist.
    static constexpr uint32_t ends[gradients][2] = {
        {0xFFE6EE, 0xFF8FBA}, {0xC9F0DE, 0x7FE3BE}, {0xE2F3FD, 0x8ED0F5}, {0xFFF3C8, 0xFFC23D},
        {0xECE4FB, 0xC2AAF5}, {0xC9F0DE, 0x5DB8EE}, {0xFFE9A3, 0xFF6FA3}, {0xD6C6F7, 0xA98BEA}};
    ColorGradient g;
    g.colorKeys = {{0, rgb(ends[i][0])}, {1, rgb(ends[i][1])}};
    g.alphaKeys = {{0, 0.95f}, {1, 0}};
    return g;
}

// At 50 a second and at most 0.55 s of life, about 28 particles are alive at once, well under the
// cap of 60. No colour is set here, since it differs by gradient and comes from mistColours.
ParticleSettings mist() {
    ParticleSettings s;
    s.rateOverTime = 50;
    s.startLifetime = {0.3f, 0.55f};
    s.startSpeed = {1.5f, 2.6f};
    s.startSize = {0.14f, 0.3f};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0.05f;
    s.coneAngle = 22;
    s.sizeOverLifetime.keys = {{0, 0.7f}, {1, 1.6f}};
    s.maxParticles = 60;
    return s;
}

// "Open" brings the bottle back (it pops in); "Close" shrinks and fades it, leaving it shown.
void bottleClips(Node bottle) {
    closingTool(bottle, false);
    Clip& open = making::anim(bottle)->add({.id = "Open", .length = 0.35f});
    open.track("", TrackProperty::Scale).keys = {{0, {0.8f, 0.8f, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}};
    // A single key sets full alpha from the start, undoing the fade of "Close", so only the scale
    // is animated.
    open.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}};
}

Node gradientBottle(Node play, Canvas* canvas, Object* bottomBar, GradientColors* station) {
    const Vec2 rest{ws::towelAt.x - 60, ws::towelAt.y + 120};
    Node bottle = play.child("GradientBottle").size(60, 60).at(rest.x, rest.y).hidden();
    dragInBox(bottle, canvas, ws::toolBox);
    // Has to follow dragInBox, which brings the drag script fetched here.
    bottle.get<MyDragScript>()->setEnabled(false); // armed by a choice
    auto* tool = bottle.add<GradientBottle>();
    tool->Bottom = bottomBar;
    making::picture(bottle, "Body", "ws_gradient_bottle", 200, 320)
        .at(bottleCentre.x, bottleCentre.y)
        .raycast(true);
    station->GradientBottle = making::picture(bottle, "Sticker", "ws_gradient_sticker_0", 100, 100)
                                  .at(stickerAt.x, stickerAt.y)
                                  .get<Image>();
    station->No_Gradient = making::picture(bottle, "No_Gradient", "ws_paint_label_0", 96, 64)
                               .at(labelAt.x, labelAt.y)
                               .get<Image>();
    // The mist's reach, up and to the left of the nozzle.
    auto* reach = bottle.add<BoxCollider>();
    reach->isTrigger = true;
    reach->size = {110, 110};
    // Measured from the nozzle's tip, the box spans x -95..15 and y -15..95, so the tip itself
    // lies inside it.
    reach->offset = {-40, 40};
    Node nozzle = bottle.child("Mist").rotation(40);
    tool->Particles = making::particles(nozzle, mist(), "ws_paint_mist");
    bottleClips(bottle);
    station->Bottle = bottle;
    return bottle;
}
} // namespace

GradientColors* buildGradientStation(Node pages, Node play, const CaseParts& cases, Object* bottomBar,
                                     Canvas* canvas) {
    Node page = barPage(pages, "GradientColors").size(slot * gradients, 240);
    auto* station = page.add<GradientColors>();
    auto* pictures = page.add<MaskedPictures>();
    page.add<Order_values_Check>()->pouch_Bg = true;
    station->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    // -200 * 7 / 2 = -700, so the eight buttons stand from -700 to 700, centred on the 1600 px
    // page.
    const float first = -slot * (gradients - 1) / 2;
    for (int i = 0; i < gradients; ++i) {
        Node b = itemButton(page, "Button", "ws_item_frame", numbered("ws_gradient_sticker_", i), 110)
                     .at(first + slot * static_cast<float>(i), 0);
        b.onClick([station, i] { station->ChangeGradient(i); });
        station->Buttons.push_back(b);
        station->Colors.push_back(mistColours(i));
        station->GradientNo.push_back(sprite(numbered("ws_paint_label_", i)));
        station->GradientSticker.push_back(sprite(numbered("ws_gradient_sticker_", i)));
    }
    // Per case shape: the gradients cut to it under its trim, and the picture that fades in.
    for (int k = 0; k < static_cast<int>(cases.cases.size()); ++k) {
        GradientPouch pouch;
        const Sprite shape = sprite(numbered("pouch_shape_", k)), trim = sprite(numbered("pouch_trim_", k));
        // Composed in button order, so Gradients[i] is the picture for button i on this shape.
        for (int i = 0; i < gradients; ++i)
            pouch.Gradients.push_back(pictures->compose(sprite(pattern(i)), shape, trim));
        Node over = Node(play->scene(), cases.cases[static_cast<size_t>(k)])
                        .image("Gradient", pouch.Gradients[0])
                        .size(side, side)
                        .raycast(false)
                        .hidden();
        // Clear as well as hidden, so showing the object does not reveal the picture at once; the
        // white leaves its colours untinted.
        over.get<Image>()->color = Color{1, 1, 1, 0};
        auto* box = over.add<BoxCollider>();
        box->isTrigger = true;
        box->size = {side * 0.6f, side * 0.5f};
        box->setEnabled(false); // on with a choice
        over.add<Rigidbody>()->type = BodyType::Static;
        station->GradientImg.push_back(over.get<Image>());
        // The move comes last because it gives away the contents of `pouch`, whose first gradient
        // the picture above still needed.
        station->Gradient.push_back(std::move(pouch));
    }
    station->AllCases = cases.cases;
    station->Trim = cases.trim;
    gradientBottle(play, canvas, bottomBar, station);
    return station;
}

} // namespace pp::workshop
