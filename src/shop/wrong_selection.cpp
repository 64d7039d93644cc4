/*
 * Waits shownFor seconds of game time, then hides the mark's object.
 */
#include "shop/wrong_selection.h"

namespace pp {

Routine wrongSelection::hideLater() {
    co_await wait(shownFor);
    object().setShown(false);
}

} // namespace pp
