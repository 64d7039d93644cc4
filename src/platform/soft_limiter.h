#pragma once
// The master's look-ahead peak limiter: the sum of every voice goes through it, so a coin shower or
// a fanfare over the music never passes full scale. It looks lookahead seconds ahead, so the gain
// is already down when a peak arrives (no clipped edge), and lets go over release seconds.
// Delays the sound by lookahead.
//
//   SoftLimiter limiter(44100, 2);
//   limiter.process(samples, frames);   // interleaved, in place
#include <cstddef>
#include <vector>

namespace pp {

class SoftLimiter {
public:
    SoftLimiter(int rate, int channels, float ceiling = 0.891f /* -1 dBFS */, double lookahead = 0.005,
                double release = 0.08);
    void process(float* samples, std::size_t frames);
    float gain() const { return gain_; } // the gain now (1 when nothing is held down)

private:
    int channels_;
    float ceiling_;
    std::size_t delay_;
    float releaseStep_;
    std::vector<float> line_;   // the delayed frames, a ring of delay_ frames
    std::vector<float> wanted_; // the gain each delayed frame needs, the same ring
    std::size_t frame_ = 0;     // frames seen; frame k's need is in wanted_[k % delay_]
    float low_ = 1;             // the lowest need within the look-ahead, and the frame it belongs to
    std::size_t lowFrame_ = 0;
    float gain_ = 1;
};

} // namespace pp
