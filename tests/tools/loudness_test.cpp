#include "sfx/loudness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using pp::sfx::Audio;
using pp::sfx::Loudness;
using pp::sfx::Tier;

namespace {

// A sine of amplitude 10^(dbfs/20), then silence, on every channel alike.
Audio sine(double hz, double dbfs, double seconds, double silence = 0.0, int channels = 1) {
    Audio a;
    a.channels = channels;
    const auto frames = static_cast<std::size_t>((seconds + silence) * a.rate);
    const auto sounding = static_cast<std::size_t>(seconds * a.rate);
    const double amp = std::pow(10.0, dbfs / 20.0);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            a.samples.push_back(i < sounding ? amp * std::sin(2.0 * std::numbers::pi * hz * i / a.rate)
                                             : 0.0);
    return a;
}

} // namespace

// The reference: a 1 kHz sine at -20 dBFS in one channel reads -23.0 LUFS, whether it lasts long,
// is shorter than a block (measured whole) or comes in stereo (the channels' powers add: 3 dB
// more). Silence after it is gated out, all but the three blocks that straddle the end (75, 50
// and 25 % sound): ten blocks of mean power 0.85.
TEST(Loudness, ReadsTheReferenceSineAtItsKnownLevel) {
    struct Case {
        const char* what;
        Audio audio;
        double integrated;
        double loudest;
    };
    const Case cases[] = {
        {"two seconds", sine(1000, -20, 2.0), -23.0, -23.0},
        {"then silence", sine(1000, -20, 1.0, 3.0), -23.0 + 10.0 * std::log10(0.85), -23.0},
        {"shorter than a block", sine(1000, -20, 0.1), -23.0, -23.0},
        {"stereo", sine(1000, -20, 2.0, 0.0, 2), -20.0, -20.0},
        {"10 dB quieter", sine(1000, -30, 2.0), -33.0, -33.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Loudness::measure(c.audio);
        EXPECT_NEAR(r.integrated, c.integrated, 0.1);
        EXPECT_NEAR(r.loudest, c.loudest, 0.1);
    }
}

// A 400 ms swell in a steady tone (the same tone again, in phase: 6 dB up): the loudest block
// finds it, the mean over four seconds hardly moves.
TEST(Loudness, LoudestBlockTellsASwellFromASteadySound) {
    Audio a = sine(1000, -20, 4.0);
    const Audio swell = sine(1000, -20, 0.4);
    for (std::size_t i = 0; i < swell.samples.size(); ++i)
        a.samples[i + static_cast<std::size_t>(a.rate)] += swell.samples[i];
    const auto r = Loudness::measure(a);
    EXPECT_NEAR(r.loudest, -17.0, 0.1);
    EXPECT_LT(r.integrated, -20.0);
    EXPECT_EQ(Loudness::measure(Audio{}).integrated, -200.0);
}

// A phone's speaker keeps a 1 kHz tone and drops a 60 Hz hum.
TEST(Loudness, PhoneSpeakerDropsTheLowsAndKeepsTheMids) {
    EXPECT_LT(Loudness::phoneLoss(Tier::Action, sine(1000, -20, 1.0)), 0.5);
    EXPECT_GT(Loudness::phoneLoss(Tier::Action, sine(60, -20, 1.0)), 20.0);
}
