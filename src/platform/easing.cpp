/*
 * Maps linear progress to eased progress. Most families define only their accelerating "in" curve,
 * and two templates derive the "out" and "in-out" forms by mirroring it; bounce starts from its
 * "out" form instead. The entry point settles both ends before choosing a curve, so the helpers
 * mostly deal with values strictly between 0 and 1.
 */
#include "platform/easing.h"

#include <cmath>
#include <numbers>

namespace pp {

namespace {
constexpr float pi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. Since n equals d squared, the first reaches 1 at t = 1/d;
// the second sinks to 0.75 at 1.5/d and is back at 1 at 2/d.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Builds in / out / in-out from one "in" curve.
template <class F> float inOut(F in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
// Turns the curve half round: for the square, t = 0.5 gives 1 - 0.25 = 0.75.
template <class F> float out(F in, float t) { return 1 - in(1 - t); }

float inPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float inSine(float t) { return 1 - std::cos(t * pi / 2); }
// The power alone would start at 2^-10 instead of 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// Rounding must not push the root's argument below zero, which would give NaN.
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Negative until t reaches c / (c + 1), about 0.63, which makes the backward pull.
float inBack(float t) {
    constexpr float c = 1.70158f;
    return (c + 1) * t * t * t - c * t * t;
}
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
} // namespace

float applyEase(Ease e, float t) {
    // Pins the ends exactly, whatever rounding the curves have, and clamps t outside the range.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto p2 = [](float x) { return inPow(x, 2); };
    auto p3 = [](float x) { return inPow(x, 3); };
    auto p4 = [](float x) { return inPow(x, 4); };
    auto p5 = [](float x) { return inPow(x, 5); };
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return p2(t);
    case Ease::OutQuad: return out(p2, t);
    case Ease::InOutQuad: return inOut(p2, t);
    case Ease::InCubic: return p3(t);
    case Ease::OutCubic: return out(p3, t);
    case Ease::InOutCubic: return inOut(p3, t);
    case Ease::InQuart: return p4(t);
    case Ease::OutQuart: return out(p4, t);
    case Ease::InOutQuart: return inOut(p4, t);
    case Ease::InQuint: return p5(t);
    case Ease::OutQuint: return out(p5, t);
    case Ease::InOutQuint: return inOut(p5, t);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(inSine, t);
    case Ease::InOutSine: return inOut(inSine, t);
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return out(inExpo, t);
    case Ease::InOutExpo: return inOut(inExpo, t);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(inCirc, t);
    case Ease::InOutCirc: return inOut(inCirc, t);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(inBack, t);
    case Ease::InOutBack: return inOut(inBack, t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(inElastic, t);
    case Ease::InOutElastic: return inOut(inElastic, t);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(inBounce, t);
    }
    // Reached only by a value that is none of the enumerators; it then runs linearly.
    return t;
}

} // namespace pp
