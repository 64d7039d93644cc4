/*
 * Measures how loud a rendered sound is and holds the level each tier aims for. Samples pass
 * through two weighting filters per channel, their squares are summed into one power per frame,
 * and overlapping blocks of that power yield both the loudest and the gated average reading. The
 * tier then decides which of the two counts. The phone estimate filters a copy of the sound and
 * measures it again in the same way.
 */
#include "sfx/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace pp::sfx {

namespace {

constexpr double kSilent = -200.0;

// A biquad in direct form I with fixed coefficients (b0 b1 b2, a1 a2).
class Biquad {
public:
    Biquad(std::array<double, 5> c) : c_(c) {}
    double process(double x) {
        const double y = c_[0] * x + c_[1] * x1_ + c_[2] * x2_ - c_[3] * y1_ - c_[4] * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    std::array<double, 5> c_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// The K-weighting's two stages, derived for any rate from their analogue prototypes.
std::array<double, 5> headShelf(int rate) {
    // The tangent pre-warps the frequency for the bilinear transform, so the shelf sits at the
    // same place at 44100 and 22050 Hz.
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

std::array<double, 5> highPass(int rate, double hz, double q) {
    const double k = std::tan(std::numbers::pi * hz / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double power) {
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilent;
}

} // namespace

LoudnessReading Loudness::measure(const Audio& audio) {
    const std::size_t frames = audio.frames();
    const auto channels = static_cast<std::size_t>(audio.channels);
    if (frames == 0) return {};
    // K-weighted power of every frame, summed over the channels.
    std::vector<double> power(frames, 0.0);
    for (std::size_t c = 0; c < channels; ++c) {
        // Filters hold history, so each channel starts with fresh ones. Powers are added, not
        // averaged: the same signal on two channels reads 3 dB above one.
        Biquad shelf(headShelf(audio.rate));
        Biquad rlb(highPass(audio.rate, 38.13547087602444, 0.5003270373238773));
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = rlb.process(shelf.process(audio.samples[i * channels + c]));
            power[i] += y * y;
        }
    }
    // Running totals turn each block's power into one subtraction, though neighbouring blocks
    // share most of their frames.
    std::vector<double> prefix(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i)
        prefix[i + 1] = prefix[i] + power[i];

    const auto rate = static_cast<std::size_t>(audio.rate);
    // At 44100 Hz a block is 17640 frames and a hop 4410, so one second gives 7 blocks. A sound
    // shorter than a block becomes one block of its own length, with no silence diluting it.
    const std::size_t block = std::min(frames, rate * 2 / 5);
    const std::size_t hop = std::max<std::size_t>(1, rate / 10);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= frames; start += hop)
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));

    LoudnessReading reading;
    for (double b : blocks)
        reading.loudest = std::max(reading.loudest, lufs(b));
    // Gating: blocks under -70 LUFS are silence; then those 10 LU under the mean of the rest.
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) sum += b, ++n;
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    // A first mean of -20 LUFS puts the gate at -30; one of -65 would put it at -75, so -70 is
    // kept. If no block passes the first gate, integrated stays at -200.
    if (ungated > 0.0) reading.integrated = lufs(gatedMean(std::max(-70.0, lufs(ungated) - 10.0)));
    return reading;
}

Audio Loudness::phoneSpeaker(const Audio& audio) {
    Audio out = audio;
    const auto channels = static_cast<std::size_t>(audio.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        Biquad hp(highPass(audio.rate, 350.0, std::numbers::sqrt2 / 2.0));
        for (std::size_t i = c; i < out.samples.size(); i += channels)
            out.samples[i] = hp.process(out.samples[i]);
    }
    return out;
}

double Loudness::target(Tier tier) {
    switch (tier) {
    case Tier::Ui:
        return -22.0;
    case Tier::Action:
        return -19.0;
    case Tier::Loop:
        return -23.0;
    case Tier::Reward:
        return -16.0;
    case Tier::Music:
        return -27.0;
    }
    return 0.0;
}

double Loudness::judged(Tier tier, const LoudnessReading& reading) {
    return tier == Tier::Loop || tier == Tier::Music ? reading.integrated : reading.loudest;
}

double Loudness::phoneLoss(Tier tier, const Audio& audio) {
    // Both readings follow the same tier's rule, so a positive result is what the high-pass took
    // away.
    return judged(tier, measure(audio)) - judged(tier, measure(phoneSpeaker(audio)));
}

const char* Loudness::name(Tier tier) {
    switch (tier) {
    case Tier::Ui:
        return "ui";
    case Tier::Action:
        return "action";
    case Tier::Loop:
        return "loop";
    case Tier::Reward:
        return "reward";
    case Tier::Music:
        return "music";
    }
    return "";
}

std::optional<Tier> Loudness::tierNamed(const std::string& name) {
    // Comparing against name() keeps the spellings in one place; the match is exact, so "UI" is
    // not found.
    for (Tier t : {Tier::Ui, Tier::Action, Tier::Loop, Tier::Reward, Tier::Music})
        if (name == Loudness::name(t)) return t;
    return std::nullopt;
}

} // namespace pp::sfx
