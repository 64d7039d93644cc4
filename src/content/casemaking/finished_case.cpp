/*
 * Builds the hidden case picture with its growing clip, and a sparkle emitter at the same place,
 * and hands both back for the caller to wire up.
 */
#include "content/casemaking/finished_case.h"

#include "content/casemaking/line_art.h"
#include "platform/asset_catalog.h"

namespace pp::making {

FinishedCaseParts buildFinishedCase(Node panel) {
    Node finished =
        panel.image("Case", sprite("line_case_0")).size(400, 400).at(0, -120).raycast(false).hidden();
    Clip& pop = anim(finished)->add({.id = "Pop", .length = 0.5f});
    pop.track("", TrackProperty::Scale).keys = {{0, {0.3f, 0.3f, 1}, Ease::OutBack}, {0.5f, {1.4f, 1.4f, 1}}};
    finished.get<PresetAnimation>()->playOnStart = "Pop";
    // A sibling of the case, not its child, so hiding or scaling the case leaves the sparkles
    // alone.
    Node burst = panel.child("Sparkles").at(0, -120);
    return {finished, particles(burst, sparkleBurst(), "sparkle")};
}

} // namespace pp::making
