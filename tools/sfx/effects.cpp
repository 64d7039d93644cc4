/*
 * Adds echo and reverb to a signal, and strips its offset, one sample at a time. The delays are
 * circular buffers that start silent: a call reads the oldest sample, overwrites it with new input
 * plus feedback, then steps on, so a buffer's length is its delay. State carries over between
 * calls and belongs to one channel. The tail estimates tell how long the sound rings on after its
 * input stops.
 */
#include "sfx/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pp::sfx {

EchoEffect::EchoEffect(const Echo& settings)
    : settings_(settings),
      line_(std::max<std::size_t>(1, static_cast<std::size_t>(settings.delay * kSampleRate))) {}

double EchoEffect::process(double x) {
    const double wet = line_[index_];
    // A one-pole lowpass near 4.5 kHz in the loop dulls each repeat a little more.
    damped_ += 0.47 * (wet - damped_);
    line_[index_] = x + settings_.feedback * damped_;
    index_ = (index_ + 1) % line_.size();
    return x + settings_.mix * wet;
}

double EchoEffect::tailSeconds() const {
    // Zero feedback has no logarithm and gives a single repeat. Delay 0.25 with feedback 0.3 gives
    // about 5.7 further repeats, or 1.68 s.
    if (settings_.feedback <= 0.0) return settings_.delay;
    const double repeats = std::log(0.001) / std::log(settings_.feedback); // down to -60 dB
    return settings_.delay * (1.0 + repeats);
}

namespace {
// Delays in samples. The longest comb must stay last, because tailSeconds() takes it with back().
constexpr std::array<int, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassLengths{556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kInputGain = 0.015;
constexpr double kWetGain = 3.0;
} // namespace

// A size from 0 to 1 maps to a feedback of 0.7 to 0.98; at 1 or above the combs would never die
// away.
ReverbEffect::ReverbEffect(const Reverb& settings, int channel)
    : settings_(settings), feedback_(0.7 + 0.28 * settings.size), damp_(0.4 * settings.damp) {
    const int spread = channel * kStereoSpread;
    for (int length : kCombLengths)
        combs_.push_back(Comb{std::vector<double>(static_cast<std::size_t>(length + spread), 0.0)});
    for (int length : kAllpassLengths)
        allpasses_.push_back(Allpass{std::vector<double>(static_cast<std::size_t>(length + spread), 0.0)});
}

double ReverbEffect::process(double x) {
    const double in = x * kInputGain;
    double sum = 0.0;
    for (auto& comb : combs_) {
        const double out = comb.buffer[comb.index];
        comb.store = out * (1.0 - damp_) + comb.store * damp_;
        comb.buffer[comb.index] = in + comb.store * feedback_;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += out;
    }
    for (auto& allpass : allpasses_) {
        const double buffered = allpass.buffer[allpass.index];
        allpass.buffer[allpass.index] = sum + buffered * 0.5;
        allpass.index = (allpass.index + 1) % allpass.buffer.size();
        sum = buffered - sum;
    }
    return x + settings_.mix * kWetGain * sum;
}

double ReverbEffect::tailSeconds() const {
    // The longest comb decides: its loop loses -20 log10(feedback) dB per trip.
    const double trip = static_cast<double>(kCombLengths.back() + kStereoSpread) / kSampleRate;
    // Three decades are 60 dB. Size 0.5 gives feedback 0.84, about 39.6 trips of 37.2 ms, or 1.52
    // s with the margin.
    const double trips = 3.0 / -std::log10(feedback_);
    return std::min(trip * trips + 0.05, 12.0);
}

double DcBlocker::process(double x) {
    constexpr double kPole = 1.0 - 2.0 * std::numbers::pi * 40.0 / kSampleRate;
    for (Stage& s : stages_) {
        // A constant input cancels against the previous one, leaving the old output, which shrinks
        // by kPole per sample.
        const double y = x - s.in + kPole * s.out;
        s.in = x;
        s.out = y;
        x = y;
    }
    return x;
}

} // namespace pp::sfx
