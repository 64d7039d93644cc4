#pragma once
// Loudness as a listener hears it: K-weighted (a high shelf for the head, a high-pass for what a
// small speaker cannot give), in LUFS, over 400 ms blocks that step by 100 ms. Short sounds are
// judged by their loudest block, steady ones (loops, music) by the gated mean of all blocks.
#include "sfx/audio.h"
#include "sfx/recipe.h"

#include <optional>
#include <string>

namespace pp::sfx {

struct LoudnessReading {
    double integrated = -200.0; // LUFS, gated at -70 LUFS and 10 LU under the mean
    double loudest = -200.0;    // LUFS of the loudest 400 ms block (the whole sound if shorter)
};

class Loudness {
public:
    static LoudnessReading measure(const Audio& audio);
    // The same sound through a 350 Hz high-pass: roughly what a phone's speaker leaves of it.
    static Audio phoneSpeaker(const Audio& audio);

    // The tier's target in LUFS, and the reading it is judged by (loudest block, or integrated for
    // steady tiers).
    static double target(Tier tier);
    static double judged(Tier tier, const LoudnessReading& reading);
    // How many dB of that reading a phone's speaker takes off (see phoneSpeaker).
    static double phoneLoss(Tier tier, const Audio& audio);
    static const char* name(Tier tier);
    static std::optional<Tier> tierNamed(const std::string& name);

    // How far a sound may miss its tier's target before the tool refuses it.
    static constexpr double tolerance = 1.5;
};

} // namespace pp::sfx
