#include "content/casemaking/pressing_panel.h"

#include "casemaking/case_making.h"
#include "content/casemaking/compressor.h"
#include "content/casemaking/finished_case.h"
#include "content/casemaking/line_art.h"
#include "content/casemaking/liquid_pot.h"
#include "content/config.h"
#include "content/widgets.h"
#include "economy/unlock_items.h"
#include "platform/asset_catalog.h"

#include <string>

namespace pp::making {

Node buildPressingPanel(Node canvas) {
    Node panel = canvas.child("Pressing").stretch().hidden();
    background(panel, "line_bg_pressing");
    auto* steps = panel.add<CaseMaking>();
    CompressorParts press = buildCompressor(panel);
    LiquidPot* pour = buildLiquidPot(panel, press.puddle, press.pourSpot);
    FinishedCaseParts done = buildFinishedCase(panel);
    press.pouch->Particles = done.sparkles;
    press.pouch->Case = done.finished;

    Node hints = hintLayer(panel);
    // The pot's hand comes from the right, over the wall: below it lies the compressor.
    steps->Hand = {hint(hints, "PotHand", -170, 420, 75), hint(hints, "PressHand", 120, 120),
                   hint(hints, "CaseHand", 60, -300)};
    for (int k = 0; k < 6; ++k) {
        // The finished case is the raw case the workshop cleans and decorates.
        steps->MakeCases.push_back(sprite("line_case_" + std::to_string(k)));
        steps->Cases.push_back(sprite("line_case_" + std::to_string(k)));
    }
    steps->CaseMake = press.made;
    steps->Case = done.finished;
    steps->Compress = press.press;
    pour->Hand = steps->Hand[0];
    press.compress->Hand = steps->Hand[1];
    press.pouch->Hand = steps->Hand[2];
    // The made case keeps a shape opened by an ad: its item carries no cover and no action.
    press.pouch->Unlock = done.finished->add<UnlockItems>();
    press.pouch->ShapeItems.assign(std::begin(config::caseItemIds), std::end(config::caseItemIds));
    return panel;
}

} // namespace pp::making
