#pragma once
// The gradient station: its bar page (eight gradients), the gradient picture over every case and
// the gradient bottle, hidden with the page.
#include "content/workshop/case_objects.h"
#include "workshop/gradient_colors.h"

namespace pp {
class Canvas;
}

namespace pp::workshop {

GradientColors* buildGradientStation(Node pages, Node play, const CaseParts& cases, Object* bottomBar,
                                     Canvas* canvas);

} // namespace pp::workshop
