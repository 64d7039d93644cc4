#pragma once
// The glitter station: its bar page (eight glitters, wider than the bar's window, so it scrolls)
// and the glitter brush, which lies over the case, hidden until a glitter is chosen.
#include "platform/canvas.h"
#include "platform/ui_builder.h"
#include "workshop/glitters.h"

namespace pp::workshop {

Glitters* buildGlitterPage(Node pages, Node play, Canvas* canvas);

} // namespace pp::workshop
