#include "platform/random.h"

#include <random>

namespace pp {

void Random::seed(std::uint64_t seedValue, std::uint64_t sequence) {
    state_ = 0;
    increment_ = (sequence << 1) | 1;
    next();
    state_ += seedValue;
    next();
}

std::uint64_t Random::entropySeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

std::uint32_t Random::next() {
    // A linear congruential step, then a permutation of the old state: an xorshift of the high bits
    // rotated by its top five bits, which hides the weak low bits of the LCG.
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Unsigned width of the range, up to 2^32 - 1. A 32x32-bit product maps a draw onto the range;
    // the draws that would make some results one more likely than others are rejected (Lemire).
    const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo);
    std::uint64_t product = std::uint64_t{next()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span; // 2^32 mod span
        while (low < threshold) {
            product = std::uint64_t{next()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(std::int64_t{lo} + static_cast<std::int64_t>(product >> 32));
}

float Random::range(float lo, float hi) {
    const float t = static_cast<float>(next() >> 8) * 0x1p-24f; // 24 bits: [0, 1) exactly in a float
    // Blending the bounds (rather than lo + (hi - lo) * t) cannot overflow for far-apart bounds;
    // rounding may land just outside, so the result is held between them.
    const float value = lo * (1 - t) + hi * t;
    const float smaller = lo < hi ? lo : hi, larger = lo < hi ? hi : lo;
    return value < smaller ? smaller : value > larger ? larger : value;
}

} // namespace pp
