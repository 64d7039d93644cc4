#pragma once
// The fabric station: its bar page (35 fabrics), over every case its fabric zone with the placed
// fabric and the cut line, and in the play area the fabric piece, the cutter and their hints,
// shown with the page.
#include "content/workshop/case_objects.h"
#include "platform/clip.h"
#include "workshop/textures.h"

#include <string>

namespace pp {
class Canvas;
}

namespace pp::workshop {

Textures* buildFabricStation(Node pages, Node play, const CaseParts& cases, Object* bottomBar,
                             Canvas* canvas);

// The cutter's run along shape k's cut line, from dot 2 round to dot 2, in the space of an object
// whose origin lies at the case's centre drawn at `scale`: the blade on each dot in turn, turning with
// the line (0 at the start), its blade spinning. The clip's end is left to the caller.
Clip cuttingRun(int shape, Vec2 caseCentre, float scale, std::string id);

} // namespace pp::workshop
