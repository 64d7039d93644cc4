#include "shell/rotate.h"

#include "platform/object.h"
#include "platform/time.h"

#include <cmath>

namespace pp {

void Rotate::start() {
    angle = {0, object().localTurnY(), object().localRotation()};
}

void Rotate::update() {
    float y = std::fmod(angle.y + degreesPerSecond * time().dt(), 360.0f);
    if (y < 0) y += 360.0f;
    angle.y = y < 360.0f ? y : 0.0f; // a tiny negative start rounds up to 360 itself
    object().setLocalTurnY(angle.y);
    object().setLocalRotation(angle.z);
}

} // namespace pp
