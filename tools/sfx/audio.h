#pragma once
// Rendered sound: interleaved samples in -1..1 at its rate (kSampleRate unless halved).
#include "sfx/recipe.h"

#include <cstddef>
#include <vector>

namespace pp::sfx {

struct Audio {
    int channels = 1;
    int rate = kSampleRate;
    std::vector<double> samples;
    std::size_t clipped = 0; // samples that were beyond full scale and had to be clamped

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    double peak() const;
};

// The same sound at half the rate: low-passed below the new Nyquist frequency, then every second
// frame kept. A loop is filtered round its seam, so it still loops without a click.
Audio halveRate(const Audio& audio, bool loop);

} // namespace pp::sfx
