#include "platform/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace pp {

SoftLimiter::SoftLimiter(int rate, int channels, float ceiling, double lookahead, double release)
    : channels_(std::max(channels, 1)), ceiling_(ceiling),
      delay_(std::max<std::size_t>(1, static_cast<std::size_t>(lookahead * rate))),
      releaseStep_(static_cast<float>(1.0 - std::exp(-1.0 / (release * rate)))),
      line_(delay_ * static_cast<std::size_t>(channels_), 0.0f), wanted_(delay_, 1.0f) {}

void SoftLimiter::process(float* samples, std::size_t frames) {
    const auto n = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * n;
        float peak = 0;
        for (std::size_t c = 0; c < n; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        // The lowest gain any frame within the look-ahead needs, the one going out now included;
        // the window is a few ms, so a plain scan is cheap next to the mixing itself.
        const float outgoing = wanted_[at_];
        wanted_[at_] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        const float low = std::min(outgoing, *std::min_element(wanted_.begin(), wanted_.end()));
        gain_ = low < gain_ ? low : std::min(low, gain_ + (1.0f - gain_) * releaseStep_);
        // Out goes the oldest frame (the one the ring slot held), in comes the new one.
        float* slot = line_.data() + at_ * n;
        for (std::size_t c = 0; c < n; ++c) {
            const float out = slot[c] * gain_;
            slot[c] = frame[c];
            frame[c] = std::clamp(out, -1.0f, 1.0f);
        }
        at_ = (at_ + 1) % delay_;
    }
}

} // namespace pp
