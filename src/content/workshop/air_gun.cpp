#include "content/workshop/air_gun.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

// The gun is 300 x 220; its nozzle tip is at (20, 70) from its top-left, pointing left.
constexpr Vec2 nozzle{20 - 150, 110 - 70};

// The panel (520 x 110) over the case, the fill's top-left on its (80, 35); it closes and hides.
Object* progressPanel(Node parent) {
    Node panel = making::picture(parent, "ProgressInfo", "ws_progress_frame", 520, 110)
                     .at(ws::caseCentre.x, ws::caseCentre.y + 430)
                     .hidden();
    auto* fill = making::picture(panel, "Fill", "ws_progress_fill", 420, 40).at(30, 0).get<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    closingTool(panel, true);
    return panel;
}

// The trigger (its top-left on the gun's (130, 98)) is pulled 10 px back towards the grip while
// held ("Close") and springs forward again ("Open").
Object* trigger(Node gun) {
    const Vec3 rest{25, -43, 0}, pulled = rest + Vec3{10, 0, 0};
    Node button = making::picture(gun, "Button", "ws_air_gun_trigger", 90, 110).at(rest.x, rest.y);
    auto* clips = making::anim(button);
    Clip& squeeze = clips->add({.id = "Close", .length = 0.1f});
    squeeze.track("", TrackProperty::LocalPosition).keys = {{0, rest, Ease::OutQuad}, {0.1f, pulled}};
    Clip& release = clips->add({.id = "Open", .length = 0.25f});
    release.track("", TrackProperty::LocalPosition).keys = {{0, pulled, Ease::OutBack}, {0.25f, rest}};
    return button;
}
} // namespace

AirGunLevel2* buildAirGun(Node parent, const CaseParts& cases, Canvas* canvas) {
    Node gun = parent.child("AirGun").size(300, 220).at(ws::airGunAt.x, ws::airGunAt.y).hidden();
    dragInBox(gun, canvas, ws::toolBox);
    auto* air = gun.add<AirGunLevel2>();
    // The trigger is drawn under the grip, so before the body.
    air->Button = trigger(gun);
    gun.image("Body", sprite("ws_air_gun")).size(300, 220);
    air->OffLight = {sprite("ws_lamp_circle_off"), sprite("ws_lamp_line_off")};
    air->OnLight = {sprite("ws_lamp_circle_on"), sprite("ws_lamp_line_on")};
    // The round lamp on the gun's (248, 58), the bar lamp on its (192, 98).
    air->Circle = making::picture(gun, "Circle", "ws_lamp_circle_off", 48, 48).at(98, 52).get<Image>();
    air->Line = making::picture(gun, "Line", "ws_lamp_line_off", 120, 28).at(42, 12).get<Image>();
    // Blowing left: the emitter's up axis turned a quarter anticlockwise.
    Node blow = gun.child("Air").at(nozzle.x, nozzle.y).rotation(90);
    air->Air = making::particles(blow, airPuffs(), "ws_air_puff");
    // The nozzle's reach: a box from the tip out to where the air still dries.
    auto* reach = gun.add<BoxCollider>();
    reach->isTrigger = true;
    reach->size = {150, 120};
    reach->offset = nozzle + Vec2{-45, 0};
    air->ProgressInfo = progressPanel(parent);
    air->Wet = cases.wet;
    closingTool(gun, true);
    return air;
}

} // namespace pp::workshop
