#pragma once
// Turns a parsed recipe into audio.
//
// A one-shot sound is rendered until its last voice and effect tail fade out, or cut to `length`.
// A loop is rendered so that it repeats seamlessly: every event is added circularly (what rings
// past the end continues at the start), layers that sound throughout have their frequencies and
// modulation rates nudged to whole cycles per loop and read periodic noise, and filters and effects
// run round the loop until their state repeats. So the last sample flows into the first.
#include "sfx/audio.h"
#include "sfx/recipe.h"

namespace pp::sfx {

class Renderer {
public:
    static Audio render(const Recipe& recipe);
};

} // namespace pp::sfx
