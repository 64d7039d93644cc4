/*
 * Hides the bottle 1.5 s after the last spot's reveal pause.
 */
#include "workshop/liquid_cleaner.h"

namespace pp {

Routine LiquidCleaner::finish() {
    co_await wait(0.5);
    co_await wait(1.0);
    object().setShown(false);
}

} // namespace pp
