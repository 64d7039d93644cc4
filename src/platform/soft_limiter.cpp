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
    for (std::size_t f = 0; f < frames; ++f, ++frame_) {
        float* frame = samples + f * n;
        float peak = 0;
        for (std::size_t c = 0; c < n; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        const std::size_t at = frame_ % delay_;
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // The lowest need of the frames within the look-ahead, the one going out now included.
        // It is kept as it goes and looked for again only when the lowest one leaves the window.
        const float outgoing = wanted_[at];
        wanted_[at] = need;
        if (need <= low_) {
            low_ = need;
            lowFrame_ = frame_;
        } else if (frame_ >= delay_ && lowFrame_ <= frame_ - delay_) {
            low_ = outgoing;
            lowFrame_ = frame_ - delay_;
            for (std::size_t back = delay_; back-- > 0;) {
                const std::size_t k = frame_ - back;
                if (wanted_[k % delay_] <= low_) low_ = wanted_[k % delay_], lowFrame_ = k;
            }
        }
        gain_ = low_ < gain_ ? low_ : std::min(low_, gain_ + (1.0f - gain_) * releaseStep_);
        // Out goes the oldest frame (the one the ring slot held), in comes the new one.
        float* slot = line_.data() + at * n;
        for (std::size_t c = 0; c < n; ++c) {
            const float out = slot[c] * gain_;
            slot[c] = frame[c];
            frame[c] = std::clamp(out, -1.0f, 1.0f);
        }
    }
}

} // namespace pp
