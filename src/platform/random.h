#pragma once
// The game's random numbers: one seedable generator, so a run with the same seed draws the same
// numbers. The generator is PCG32 (64-bit state, 32-bit output): small, fast and statistically
// sound, which is all a casual game needs. It is not for anything secret.
#include <cstdint>

namespace pp {

class Random {
public:
    explicit Random(std::uint64_t seedValue = 0x5eed) { seed(seedValue); }
    // A second number picks one of 2^63 independent sequences; the same pair gives the same draws.
    Random(std::uint64_t seedValue, std::uint64_t sequence) { seed(seedValue, sequence); }

    void seed(std::uint64_t seedValue, std::uint64_t sequence = defaultSequence);
    // A seed from the operating system's entropy source, for a run without a fixed seed.
    static std::uint64_t entropySeed();

    std::uint32_t next(); // 32 uniform bits

    // A whole number from lo (included) to hi (excluded), every value equally likely.
    // Equal bounds give lo, and so does hi below lo.
    int range(int lo, int hi);
    // A real number between the two bounds (in either order), both included.
    float range(float lo, float hi);

private:
    static constexpr std::uint64_t defaultSequence = 0xda3e39cb94b95bdbULL;
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1; // odd; selects the sequence
};

} // namespace pp
