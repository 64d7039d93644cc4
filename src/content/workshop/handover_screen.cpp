#include "content/workshop/handover_screen.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/order_pictures.h"
#include "content/widgets.h"

namespace pp::workshop {

namespace {
const Vec2 centre{0.5f, 0.5f};
} // namespace

HandoverStandIn* buildHandoverScreen(Node parent, const HandoverWiring& wiring) {
    Node screen = parent.child("CustomerScene").stretch().hidden();
    auto* handover = screen.add<HandoverStandIn>();
    handover->Menu = wiring.menu;
    handover->GamePlay = wiring.gamePlay;
    handover->UI = wiring.ui;
    handover->Case = wiring.cases;
    handover->levelFailed = wiring.levelFailed;

    heading(screen, "Title", "Ready for the customer!").size(1000, 110).anchors(centre, centre).at(0, 820);
    orderCard(screen).scale(0.6f).at(-250, 480);
    // The verdict on a pill beside the card (its words between x 140 and 860 of 900 x 150).
    Node pill = making::picture(screen, "VerdictPill", "toast", 900, 150).scale(0.55f).at(250, 480);
    handover->Verdict =
        heading(pill, "Verdict", "").size(760, 120).anchors(centre, centre).at(40, 4).get<Text>();
    // The mat (700 x 520) holds the pouch inside x 70..630, y 70..450, centred: the case is put on
    // this anchor at twice its scale, which fits the raw 400 px case in.
    Node mat = making::picture(screen, "Mat", "ws_handover", 700, 520).at(0, -170);
    handover->Handover = mat.child("Handover").scale(0.5f);
    wideButton(screen, "NextCustomer", ButtonColour::Pink, "Next customer")
        .scale(0.9f)
        .at(0, -640)
        .onClick([handover] { handover->NextCustomer(); });
    return handover;
}

} // namespace pp::workshop
