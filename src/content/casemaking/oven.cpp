/*
 * Builds the oven with the glow, door, lamp and start button as its children. A tap on the door
 * goes to the OvenDrop on the oven's body, a tap on the start button to the OvenButton on that
 * button. The door is added after the glow so that it lies over it when closed.
 */
#include "content/casemaking/oven.h"

#include "casemaking/oven_drop.h"
#include "content/casemaking/line_art.h"
#include "platform/asset_catalog.h"

namespace pp::making {

namespace {
// "OvenOn" swaps the closed door for the open one; "OvenOff" swaps back and puts the glow out.
void doorAnimations(Node door, Object* glow) {
    auto* doorAnim = anim(door);
    for (bool open : {true, false}) {
        Clip& c = doorAnim->add({.id = open ? "OvenOn" : "OvenOff", .length = 0.25f});
        c.track("", TrackProperty::Alpha).keys = {{0, {open ? 1.0f : 0.0f, 0, 0}},
                                                  {0.12f, {open ? 0.0f : 1.0f, 0, 0}}};
        c.track("Open", TrackProperty::Shown).keys = {{0, {open ? 0.0f : 1.0f, 0, 0}},
                                                      {0.12f, {open ? 1.0f : 0.0f, 0, 0}}};
        // The glow goes out at the clip's end, 0.25 s, when the closed door has been back since
        // 0.12 s.
        if (!open) c.atEnd([glow] { glow->setShown(false); });
    }
}
} // namespace

OvenParts buildOven(Node panel) {
    Node oven = panel.image("Oven", sprite("line_oven")).size(600, 800).at(220, -330);
    auto* ovenDrop = oven.add<OvenDrop>();
    Node glow = picture(oven, "Glow", "line_oven_glow", 480, 420).at(0, -100).hidden();
    Node ovenPlace = oven.child("OvenPlace").size(10, 10).at(0, -118);
    Node door = pressablePicture(oven, "Door", "line_oven_door_closed", 472, 400)
                    .pivot(16.0f / 472, 1 - 195.0f / 400)
                    .at(-220, -100);
    // Both door pictures share one hinge. The closed door's pivot is 16 from its left and 195 from
    // its top, which from its centre is 16 - 236 = -220 and 200 - 195 = 5, the place given here.
    picture(door, "Open", "line_oven_door_open", 150, 440)
        .pivot(130.0f / 150, 1 - 215.0f / 440)
        .at(-220, 5)
        .hidden();
    door.onClick([ovenDrop] { ovenDrop->ClickOvenDoor(); });
    doorAnimations(door, glow);
    ovenDrop->Door = door;
    ovenDrop->OvenPlace = ovenPlace;

    Node lamp = picture(oven, "Light", "line_oven_lamp_off", 80, 80).at(-170, 182);
    Node start = pressablePicture(oven, "OvenButton", "line_oven_button", 150, 160).at(156, 176);
    auto* heat = start.add<OvenButton>();
    start.onClick([heat] { heat->Button(); });
    heat->Light = lamp.get<Image>();
    heat->Lights = {sprite("line_oven_lamp_heat"), sprite("line_oven_lamp_done")};
    // The OvenButton still lacks its bar, material, liquid and hand: buildMakingPanel sets them
    // once the pot and the hints exist.
    return {door, start, heat};
}

} // namespace pp::making
