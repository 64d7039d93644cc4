/*
 * Produces the raw signal of a voice and shapes it one sample at a time. Oscillators are pure
 * functions of phase, while the random stream, the pink filter and the cutoff filter carry state
 * from call to call, so separate signals need separate instances, fed in order. A filter's cutoff
 * has to be set before the sample it is meant to affect.
 */
#include "sfx/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pp::sfx {

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Random::mix(std::uint64_t a, std::uint64_t b) {
    Random r(a ^ (b * 0xD1B54A32D192ED03ULL + 0x8CB92BA72F3D8DD7ULL));
    return r.next();
}

namespace {

// Polynomial correction around a step of the naive wave; removes most of the aliasing.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    // Just after the step t = 0 gives -1, and just before it t near 1 gives +1, so a wave jumping
    // from -1 to 1 passes through 0 at the edge.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double waveSample(Wave wave, double p, double dt, double duty) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * p);
    case Wave::Triangle: {
        // Shifted a quarter period so it starts at zero and rises, like the sine.
        double q = p + 0.25;
        q -= std::floor(q);
        return 1.0 - 4.0 * std::abs(q - 0.5);
    }
    case Wave::Square: {
        double v = p < duty ? 1.0 : -1.0;
        v += polyBlep(p, dt);
        // Phase measured from the falling edge: with duty 0.25, p = 0.25 gives 0 and p = 0.1 wraps
        // to 0.85.
        double fall = p - duty + 1.0;
        fall -= std::floor(fall);
        v -= polyBlep(fall, dt);
        // At duty 0.25 the mean is -0.5, so the levels become 1.5 and -0.5 and average to zero.
        return v - (2.0 * duty - 1.0);
    }
    case Wave::Saw:
        return 2.0 * p - 1.0 - polyBlep(p, dt);
    case Wave::Noise:
    case Wave::Pink:
        break;
    }
    return 0.0;
}

double PinkFilter::process(double white) {
    // Three leaky integrators spread over the audible range approximate a 1/f spectrum.
    b0_ = 0.99765 * b0_ + white * 0.0990460;
    b1_ = 0.96300 * b1_ + white * 0.2965164;
    b2_ = 0.57000 * b2_ + white * 1.0526913;
    return (b0_ + b1_ + b2_ + white * 0.1848) * 0.25;
}

void Filter::setCutoff(double hz) {
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    // cutoff_ starts at -1, below the clamped range, so the first call computes the coefficients;
    // a repeated value skips the trigonometry.
    if (hz == cutoff_) return;
    cutoff_ = hz;
    const double w0 = 2.0 * std::numbers::pi * hz / kSampleRate;
    if (type_ == FilterType::Lowpass1 || type_ == FilterType::Highpass1) {
        b0_ = 1.0 - std::exp(-w0); // smoothing factor of the one-pole lowpass
        return;
    }
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type_) {
    case FilterType::Lowpass:
        b0 = b2 = (1.0 - cosw) / 2.0;
        b1 = 1.0 - cosw;
        break;
    case FilterType::Highpass:
        b0 = b2 = (1.0 + cosw) / 2.0;
        b1 = -(1.0 + cosw);
        break;
    default: // bandpass with 0 dB at the centre
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Filter::process(double x) {
    if (type_ == FilterType::Lowpass1 || type_ == FilterType::Highpass1) {
        z1_ += b0_ * (x - z1_);
        return type_ == FilterType::Lowpass1 ? z1_ : x - z1_;
    }
    const double y = b0_ * x + z1_;
    // z1_ needs the old z2_, so it is updated first.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

} // namespace pp::sfx
