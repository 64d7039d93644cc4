#include "content/workshop/paint_station.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/image.h"
#include "platform/touch_painter.h"
#include "workshop/remove_paint.h"
#include "workshop/supray.h"

#include <string>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

constexpr int colours = 10;
constexpr float slot = 200;
// The paints, in bottle order: the palette's accents and their deep tones, and Plum Ink.
constexpr uint32_t paints[colours] = {0xFF6FA3, 0xFF5E6C, 0xE89B1A, 0xFFC23D, 0x4FCB9C,
                                      0x2FA57A, 0x5DB8EE, 0xA98BEA, 0xD94F86, 0x5B3A55};
// The bottle pictures are 200 x 320 with the nozzle's tip on their (40, 40): the spray's origin
// is the tip, so the paint lands under the finger and the can hangs below it, out of the way.
constexpr Vec2 bottleCentre{100 - 40, -(160 - 40)};
constexpr Vec2 labelAt{bottleCentre.x + (110 - 100), bottleCentre.y + (160 - 222)};
constexpr float stampRadius = 28;
constexpr float iconH = 150;

Color paint(int i) {
    const uint32_t v = paints[i];
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f, 1};
}

std::string numbered(const char* stem, int i) {
    return stem + std::to_string(i);
}

// A fine mist from the nozzle, up and to the left, tinted with the paint.
ParticleSettings mist() {
    ParticleSettings s;
    s.rateOverTime = 60;
    s.startLifetime = {0.25f, 0.45f};
    s.startSpeed = {1.5f, 2.8f};
    s.startSize = {0.12f, 0.26f};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0.05f;
    s.coneAngle = 18;
    s.colorOverLifetime.alphaKeys = {{0, 0.95f}, {1, 0}};
    s.sizeOverLifetime.keys = {{0, 0.7f}, {1, 1.4f}};
    s.maxParticles = 60;
    return s;
}

// The spray bottle, hidden until a first choice: the can, its label, the head over them.
Node sprayBottle(Node play, Canvas* canvas, ColorPaint* station) {
    const Vec2 rest{ws::towelAt.x - 60, ws::towelAt.y + 120};
    Node spray = play.child("Supray").size(60, 60).at(rest.x, rest.y).hidden();
    // Dragged inside the tools' box, like every tool, so the can never hangs over the banner strip.
    dragInBox(spray, canvas, ws::toolBox);
    auto* tool = spray.add<Supray>();
    tool->canvas = canvas;
    auto* painter = spray.add<TouchPainter>();
    painter->brush.radius = stampRadius;
    painter->brush.hardness = 0.45f;
    painter->brush.color = paint(0);
    station->Paint = spray;
    // The can takes the finger; the head and the label over it let touches through to it.
    station->BottleColor = making::picture(spray, "BottleColor", "ws_paint_bottle_0", 200, 320)
                               .at(bottleCentre.x, bottleCentre.y)
                               .raycast(true)
                               .get<Image>();
    station->ColorNo =
        making::picture(spray, "ColorNo", "ws_paint_label_0", 96, 64).at(labelAt.x, labelAt.y).get<Image>();
    Node head = making::picture(spray, "PaintBottleDefault", "ws_paint_spray", 200, 320)
                    .at(bottleCentre.x, bottleCentre.y);
    station->PaintBottleDefault = head.get<Image>();
    // "Open": the bottle pops as its paint changes.
    Clip& pop = making::anim(spray)->add({.id = "Open", .length = 0.35f});
    pop.track("", TrackProperty::Scale).keys = {{0, {0.85f, 0.85f, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}};
    // The mist leaves the nozzle up and to the left.
    Node nozzle = spray.child("Mist").rotation(40);
    tool->Particle = making::particles(nozzle, mist(), "ws_paint_mist");
    station->Particles = tool->Particle;
    return spray;
}
} // namespace

ColorPaint* buildPaintStation(Node pages, Node play, const CaseParts& cases, Canvas* canvas) {
    Node page = barPage(pages, "ColorPaint").size(slot * (colours + 1), 240);
    auto* station = page.add<ColorPaint>();
    station->Border = {sprite("ws_item_frame"), sprite("ws_item_frame_selected")};
    const float first = -slot * colours / 2;
    // The sponge first, where the page opens, then the bottles.
    Node sponge = making::pressablePicture(page, "RemovePaint", "ws_sponge", 150, 120).at(first, 0);
    auto* remover = sponge.add<RemovePaint>();
    remover->AllCases = cases.cases;
    sponge.onClick([remover] { remover->Clear(); });
    for (int i = 0; i < colours; ++i) {
        Node b = itemButton(page, "Button", "ws_item_frame", numbered("ws_paint_bottle_", i), 120)
                     .at(first + slot * static_cast<float>(i + 1), 0);
        // The icon is the can alone, upright: a 200 x 320 picture whose can centres on (110, 214).
        Object* icon = b->children()[0];
        icon->setSizeDelta({iconH * 200 / 320, iconH});
        icon->setLocalPosition({-10 * iconH / 320, 5 + 54 * iconH / 320, 0});
        b.onClick([station, i] { station->ChangeBottle(i); });
        station->Buttons.push_back(b);
        station->PaintColor.push_back(paint(i));
        station->BottleColors.push_back(sprite(numbered("ws_paint_bottle_", i)));
        station->ColorCode.push_back(sprite(numbered("ws_paint_label_", i)));
    }
    sprayBottle(play, canvas, station);
    return station;
}

} // namespace pp::workshop
