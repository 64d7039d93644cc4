#include "content/casemaking/making_panel.h"

#include "casemaking/case_scene_manager.h"
#include "content/casemaking/bowl.h"
#include "content/casemaking/drop_spot.h"
#include "content/casemaking/line_art.h"
#include "content/casemaking/oven.h"
#include "content/casemaking/pot.h"
#include "content/widgets.h"

namespace pp::making {

Node buildMakingPanel(Node canvas, Canvas* surface) {
    Node panel = canvas.child("Making").stretch();
    background(panel, "line_bg_making");
    auto* steps = panel.add<CaseSceneManager>();
    OvenParts oven = buildOven(panel);
    Node spot = buildDropSpot(panel);
    PotParts pot = buildPot(panel, surface);
    // The heat bar in the band under the valance, where the wait is seen from anywhere.
    oven.heat->FillBar = fillBar(panel, "HeatBar", "line_heat_bar_frame", "line_heat_bar_fill", 755);
    oven.heat->Material = pot.material;
    oven.heat->Liquid = pot.melt;
    Node bowl = buildBowl(panel);

    // Hints: the bowl, the door, the pot (it travels with the pot), the start button.
    Node hints = hintLayer(panel);
    // The pot's hand shows the drag to make: from the pot to the oven, later to the drop spot. The
    // start button's hand comes from above on the left, so neither the window's edge cuts it nor
    // does it lie over the door below.
    Object* potHand = dragHint(hints, "PotHand", pot.pot, oven.door, spot);
    steps->Hands = {hint(hints, "BowlHand", -200, 560), hint(hints, "DoorHand", 260, -360), potHand,
                    hint(hints, "StartHand", 360, -160, 200)};
    pot.counter->Hand = potHand;
    oven.heat->Hand = steps->Hands[3];
    steps->Pot = pot.pot;
    steps->DropPot = spot;
    steps->Bowl = bowl;
    steps->OvenDoor = oven.door;
    steps->OvenButton = oven.start;
    return panel;
}

} // namespace pp::making
