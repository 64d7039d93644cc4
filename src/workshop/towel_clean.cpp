/*
 * Ends the wipe in two steps: dragging stops after 0.3 s, the towel hides at 1.3 s.
 */
#include "workshop/towel_clean.h"

#include "casemaking/my_drag_script.h"

namespace pp {

Routine TowelClean::finish() {
    co_await wait(0.3);
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    co_await wait(1.0);
    object().setShown(false);
}

} // namespace pp
