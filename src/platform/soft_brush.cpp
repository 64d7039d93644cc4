#include "platform/soft_brush.h"

namespace pp {

void SoftBrush::set(float radius, float hardness) {
    radius_ = radius;
    inverseRadius2_ = radius > 0 ? 1 / (radius * radius) : 0;
    // A core reaching the rim exactly would divide by zero; 0.999 is a hard edge to the eye.
    hardness = std::isfinite(hardness) ? std::clamp(hardness, 0.0f, 0.999f) : 0.5f;
    core2_ = hardness * hardness;
    inverseFall_ = 1 / (1 - core2_);
}

} // namespace pp
