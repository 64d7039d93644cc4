#pragma once
// Rendered sound: interleaved samples in -1..1 at kSampleRate.
#include "sfx/recipe.h"

#include <cstddef>
#include <vector>

namespace pp::sfx {

struct Audio {
    int channels = 1;
    std::vector<double> samples;
    std::size_t clipped = 0; // samples that were beyond full scale and had to be clamped

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
    double peak() const;
};

} // namespace pp::sfx
