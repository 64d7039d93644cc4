#pragma once
// A case shape's pictures in each fabric design, for the screens that show a plain pouch picture.
#include "platform/draw_list.h"

#include <vector>

namespace pp {

struct Case {
    std::vector<Sprite> _sprites; // per fabric design
};

} // namespace pp
