#pragma once
// The shop's hand-over screen ("CustomerScene"), shown 9.5 s after Done: the decorated case on the
// hand-over mat, the order card beside the verdict, and "Next customer".
#include "platform/ui_builder.h"
#include "shop/handover_stand_in.h"

#include <vector>

namespace pp::workshop {

struct HandoverWiring {
    Object* menu = nullptr;     // hidden when the screen shows: the left menu,
    Object* gamePlay = nullptr; // the play area
    Object* ui = nullptr;       // and the bars
    std::vector<Object*> cases;
    Object* levelFailed = nullptr;
};

HandoverStandIn* buildHandoverScreen(Node parent, const HandoverWiring& wiring);

} // namespace pp::workshop
