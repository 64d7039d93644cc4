/*
 * Times a press in unscaled frame time, giving it up once the object has moved more than 0.05 on x
 * or y from where the press began.
 */
#include "platform/long_press.h"

#include "platform/object.h"
#include "platform/time.h"

#include <cmath>

namespace pp {

void LongPress::onPointerDown(PointerEvent&) {
    down_ = true;
    fired_ = false;
    held_ = 0;
    at_ = object().position();
}

void LongPress::update() {
    if (!down_) return;
    const Vec3 now = object().position();
    if (std::abs(now.x - at_.x) > 0.05f || std::abs(now.y - at_.y) > 0.05f) {
        down_ = false;
        return;
    }
    held_ += time().unscaledDeltaTime;
    if (held_ < seconds) return;
    // Cleared before the handler runs, so one press fires at most once.
    down_ = false;
    fired_ = true;
    if (onLongPress) onLongPress();
}

} // namespace pp
