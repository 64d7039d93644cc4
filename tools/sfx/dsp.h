#pragma once
// Small signal-processing parts a voice is built from: random numbers, band-limited waves and
// per-voice filters. Bus effects (echo, reverb, DC blocking) live in effects.h.
#include "sfx/recipe.h"

#include <cstdint>

namespace pp::sfx {

// Deterministic random numbers (splitmix64), so a recipe always renders to the same file.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double bipolar() { return unit() * 2.0 - 1.0; }                         // [-1, 1)
    std::uint64_t below(std::uint64_t n) { return next() % n; }

    // Mixes numbers into one seed, so every voice of every layer gets its own stream.
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t state_;
};

// One period of a wave at phase p in [0, 1), with the phase step dt per sample for band-limiting.
// Every wave is zero-mean, so envelopes never turn an offset into a thump.
double waveSample(Wave wave, double p, double dt, double duty);

// Turns white noise into pink noise (-3 dB per octave) at about the same loudness.
class PinkFilter {
public:
    double process(double white);

private:
    double b0_ = 0.0;
    double b1_ = 0.0;
    double b2_ = 0.0;
};

// A biquad (12 dB per octave, with resonance q) or one-pole (6 dB per octave) filter.
// Transposed direct form II, so the cutoff can move every sample without zipper noise.
class Filter {
public:
    Filter(FilterType type, double q) : type_(type), q_(q) {}
    void setCutoff(double hz);
    double process(double x);

private:
    FilterType type_;
    double q_;
    double cutoff_ = -1.0;
    double b0_ = 1.0;
    double b1_ = 0.0;
    double b2_ = 0.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double z1_ = 0.0;
    double z2_ = 0.0;
};

} // namespace pp::sfx
