#pragma once
// The standard easing curves: t in [0, 1] to progress (overshoots for back and elastic).
#include <string_view>

namespace pp {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The curve used when none is given.
constexpr Ease defaultEase = Ease::OutQuad;

float applyEase(Ease ease, float t);

} // namespace pp
