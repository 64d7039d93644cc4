#pragma once
// The six cases of the workshop, one per case shape, under the case area: the raw case with its
// own material and a paint layer, child 0 the dirt (holding the dust the towel fades), child 1 the
// wet sheen (holding the patches the air gun dries), then the spots the cleaner sprays. Everything
// later put on a case lives under it. All start hidden; the workshop shows the chosen one.
#include "platform/ui_builder.h"

#include <vector>

namespace pp::workshop {

// Per case shape, the entries of every per-case list.
struct CaseParts {
    std::vector<Object*> cases; // "Case0" .. "Case5"
    std::vector<Object*> dust;  // the dust over each, faded by the towel
    std::vector<Object*> wet;   // the wet layer of each (child 1)
    std::vector<Object*> spots; // the container of each case's seven spots ("Water")
    std::vector<Object*> trim;  // each case's stitching and zipper over its paint ("Trim", hidden)
};

// A raw case picture of shape k at its art's size, with its own material showing it.
Node rawCase(Node parent, std::string name, int shape);
// The spots of shape k in their spraying order, under `into`: spot 0 shown, the others hidden.
void addSpots(Node into, int shape, int count);

CaseParts buildCases(Node area);

} // namespace pp::workshop
