#pragma once
// The paint station: its bar page (the sponge, then ten paint bottles) and the spray bottle it
// arms, resting beside the case until a first colour is chosen.
#include "content/workshop/case_objects.h"
#include "workshop/color_paint.h"

namespace pp {
class Canvas;
}

namespace pp::workshop {

ColorPaint* buildPaintStation(Node pages, Node play, const CaseParts& cases, Canvas* canvas);

} // namespace pp::workshop
