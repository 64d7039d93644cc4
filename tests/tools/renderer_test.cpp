/*
 * Checks the renderer by measuring its output: each test writes a recipe as text, parses and
 * renders it, and examines the samples. Pitch is judged by counting zero crossings, level by the
 * peak, and timing by where sound begins or ends. Loops are judged by the step from the last
 * sample back to the first, compared with the steps inside the clip. The measuring helpers treat
 * neighbouring samples as neighbours in time, so they suit one-channel clips.
 */
#include "sfx/recipe_parser.h"
#include "sfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using pp::sfx::Audio;
using pp::sfx::kSampleRate;
using pp::sfx::RecipeParser;
using pp::sfx::Renderer;

namespace {

Audio render(const std::string& text) {
    return Renderer::render(RecipeParser::parse(text, "test.sfx"));
}

// Rising zero crossings per second over the middle of the clip, away from the edges.
double measuredHz(const Audio& audio) {
    // Cuts a tenth off each end. Half a second at 44100 is 22050 samples, so the window runs from
    // 2205 to 19845, which is 17640 samples or 0.4 s.
    const std::size_t from = audio.samples.size() / 10;
    const std::size_t to = audio.samples.size() - from;
    int crossings = 0;
    // The strict test on one side only makes a sample of exactly zero count once: -0.1, 0, 0.1 is
    // one crossing.
    for (std::size_t i = from + 1; i < to; ++i)
        if (audio.samples[i - 1] < 0.0 && audio.samples[i] >= 0.0) ++crossings;
    // 400 crossings in 17640 samples give 1000 Hz. The full rate is used whatever the clip's own
    // rate, so a half-rate clip reads twice too high.
    return crossings * static_cast<double>(kSampleRate) / static_cast<double>(to - from);
}

double largestStep(const Audio& audio) {
    double step = 0.0;
    for (std::size_t i = 1; i < audio.samples.size(); ++i)
        step = std::max(step, std::abs(audio.samples[i] - audio.samples[i - 1]));
    return step;
}

// When a loop repeats, the last sample is followed by the first. The clip must not be empty.
double seamStep(const Audio& audio) {
    return std::abs(audio.samples.front() - audio.samples.back());
}

} // namespace

TEST(Renderer, ToneHasItsFrequencyLengthAndPeak) {
    struct Case {
        const char* wave;
        const char* freq;
        double hz;
    };
    // The frequencies use three notations: a plain number, a note name and a k suffix, where 0.1k
    // is 100 Hz.
    for (const Case& c : {Case{"sine", "1000", 1000.0}, Case{"triangle", "A4", 440.0},
                          Case{"square", "250", 250.0}, Case{"saw", "0.1k", 100.0}}) {
        SCOPED_TRACE(c.wave);
        const Audio audio = render(std::string("length 0.5\npeak -6\nlayer\n  wave ") + c.wave + "\n  freq " +
                                   c.freq + "\n  length 0.5\n  env 0 0 1 0\n");
        EXPECT_EQ(audio.channels, 1);
        EXPECT_EQ(audio.frames(), static_cast<std::size_t>(kSampleRate / 2));
        // The fixed 3 Hz covers a miscount by one crossing, worth 2.5 Hz in a 0.4 s window; for
        // the 100 Hz saw the whole tolerance is 4 Hz.
        EXPECT_NEAR(measuredHz(audio), c.hz, c.hz * 0.01 + 3.0);
        EXPECT_NEAR(audio.peak(), std::pow(10.0, -6.0 / 20.0), 1e-6);
    }
}

TEST(Renderer, OneShotEndsWhenItsSoundDoes) {
    // Attack 10 ms, decay 100 ms to silence: nothing audible remains after about 0.11 s.
    const Audio audio = render("peak -3\nlayer\n  freq 300\n  env 0.01 0.1 0 0.01\n");
    // The recipe gives no length, so the clip's end has to follow from the envelope.
    EXPECT_GT(audio.seconds(), 0.09);
    EXPECT_LT(audio.seconds(), 0.2);
    EXPECT_LT(std::abs(audio.samples.back()), 1e-3);
}

TEST(Renderer, SequencerPlacesNotesOnTheGrid) {
    // 120 bpm, 2 steps a beat: a step is 0.25 s. A note at step 2 starts at 0.5 s.
    const Audio audio = render("tempo 120\nsteps 2\npeak -3\ninstrument blip\n  env 0.001 0.05 0 0.01\n"
                               "track t blip\n  notes . . C5 .\n");
    auto firstSound =
        std::find_if(audio.samples.begin(), audio.samples.end(), [](double s) { return std::abs(s) > 1e-3; });
    // Without this stop, a silent clip would yield its own length as the onset.
    ASSERT_NE(firstSound, audio.samples.end());
    const double onset = static_cast<double>(firstSound - audio.samples.begin()) / kSampleRate;
    EXPECT_NEAR(onset, 0.5, 0.002);
}

TEST(Renderer, LoopsMeetThemselvesWithoutAStep) {
    // Frequencies and rates chosen so that a naive render would not fit a whole number of cycles,
    // and an event that rings past the end, which must continue at the start.
    const char* loops[] = {
        "loop\nlength 1\npeak -3\nlayer\n  freq 441.37\n",
        "loop\nlength 0.75\npeak -3\nlayer\n  wave saw\n  freq 97.3\n  unison 3 14\n  vibrato 5.3 0.2\n"
        "  filter lowpass 900 q 2\n  tremolo 3.7 0.5\n",
        "loop\nlength 1.3\npeak -3\nlayer\n  freq 220\n  fm 1.41 2\n  pitch 0 -> 3\nlayer\n  wave pink\n"
        "  filter bandpass 2500 q 1\n  gain -6\n",
        "loop\nlength 0.5\npeak -3\necho 0.13 0.5\nreverb 0.3\nlayer\n  wave noise\n  filter lowpass 2000\n"
        "  gain -20\nlayer\n  freq 1200\n  start 0.45\n  length 0.1\n  env 0.001 0.1 0 0.05\n",
    };
    for (const char* text : loops) {
        SCOPED_TRACE(text);
        const Audio audio = render(text);
        const auto recipe = RecipeParser::parse(text, "test.sfx");
        // Rounded, because a product such as 1.3 * 44100 may fall just below a whole number and
        // lose a frame if truncated.
        EXPECT_EQ(audio.frames(), static_cast<std::size_t>(std::llround(*recipe.length * kSampleRate)));
        EXPECT_LE(seamStep(audio), largestStep(audio))
            << "the seam is a bigger step than any inside the loop";
    }

    const char* pureTone = loops[0];
    // A sine's steepest step is 2 pi f / rate times its amplitude. With 442 Hz and 0.71, just
    // above -3 dB, the bound is about 0.045.
    EXPECT_LT(seamStep(render(pureTone)), 2.0 * 3.1416 * 442.0 / kSampleRate * 0.71);
}

TEST(Renderer, LoopCarriesARingingEventOverTheSeam) {
    // The event runs from 0.98 to 1.02 s, so its last 0.02 s must appear at the start, which would
    // otherwise be silent.
    const Audio audio = render("loop\nlength 1\npeak -3\nlayer\n  freq 1000\n  start 0.98\n  length 0.04\n"
                               "  env 0.001 0 1 0.01\n");
    double head = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.01 * kSampleRate); ++i)
        head = std::max(head, std::abs(audio.samples[i]));
    EXPECT_GT(head, 0.5);
}

// At 22050 samples a second, an unfiltered 15 kHz tone would fold down to 22050 - 15000 = 7050 Hz.
TEST(Renderer, HalfRateKeepsTheLengthAndPitchDropsWhatItCannotHoldAndStillLoops) {
    auto tone = [](const char* freq, bool loop) {
        return render(std::string("rate 22050\n") + (loop ? "loop\n" : "") + "length 0.5\nlayer\n  wave sine\n  freq " +
                      freq + "\n  length 0.5\n  env 0 0 1 0\n");
    };
    const Audio low = tone("1000", false);
    EXPECT_EQ(low.rate, kSampleRate / 2);
    EXPECT_EQ(low.frames(), static_cast<std::size_t>(kSampleRate / 4));
    EXPECT_NEAR(low.seconds(), 0.5, 1e-3);
    EXPECT_NEAR(measuredHz(low) / 2, 1000.0, 13.0) << "measured at the full rate, so halved";
    // 15 kHz is beyond the half rate's 11 kHz: filtered out, not folded back as a false tone.
    EXPECT_LT(tone("15k", false).peak(), 0.05);
    const Audio loop = tone("1000", true);
    EXPECT_LT(seamStep(loop), largestStep(loop) + 1e-9);
}
