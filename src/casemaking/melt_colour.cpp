/*
 * Recolours the melt pictures once at start, replacing red, green and blue but not alpha.
 */
#include "casemaking/melt_colour.h"

#include "platform/entry.h"
#include "shell/game_manager.h"

namespace pp {

void MeltColour::start() {
    if (Colours.empty()) return;
    int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    // A shape with no entry falls back to the first colour, which the empty check above
    // guarantees.
    const Color* picked = entry(Colours, shape, "no melt colour (showing shape 0's) for case shape");
    Color c = picked ? *picked : Colours.front();
    for (Image* melt : Melts)
        if (melt) melt->color = {c.r, c.g, c.b, melt->color.a};
}

} // namespace pp
