#include "sfx/recipe_parser.h"
#include "sfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace fs = std::filesystem;
using pp::sfx::Audio;
using pp::sfx::RecipeParser;
using pp::sfx::Renderer;

namespace {

// The whole of an Ogg Vorbis file, decoded as the game's mixer decodes it (16-bit samples).
Audio decodeOgg(const fs::path& file) {
    Audio out;
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        ADD_FAILURE() << "cannot decode " << file;
        return out;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    std::vector<char> buffer(8192);
    int section = 0;
    for (;;) {
        long got = ov_read(&vf, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
        if (got <= 0) break;
        for (long i = 0; i + 1 < got; i += 2) {
            const auto lo = static_cast<unsigned char>(buffer[static_cast<size_t>(i)]);
            const auto hi = static_cast<unsigned char>(buffer[static_cast<size_t>(i) + 1]);
            out.samples.push_back(static_cast<short>(lo | hi << 8) / 32768.0);
        }
    }
    ov_clear(&vf);
    return out;
}

// Loudness in dBFS of each whole 25 ms of one channel; a clip shorter than that is one window.
std::vector<double> envelope(const Audio& a, int channel) {
    const size_t ch = static_cast<size_t>(a.channels);
    const size_t window = std::min(static_cast<size_t>(a.rate / 40), a.frames());
    std::vector<double> db;
    for (size_t start = 0; start + window <= a.frames(); start += window) {
        const size_t end = start + window;
        double sum = 0.0;
        for (size_t f = start; f < end; ++f) {
            const double s = a.samples[f * ch + static_cast<size_t>(channel)];
            sum += s * s;
        }
        db.push_back(10.0 * std::log10(sum / static_cast<double>(end - start) + 1e-12));
    }
    return db;
}

} // namespace

// Every shipped Ogg clip is the synthesiser's sound: the same rate, channels and length to the
// sample, the same loudness every 25 ms within 2 dB down to 30 dB below its loudest (quieter than
// that the codec may drop detail no one hears under the rest), and a loop still meets itself
// without a click (the step from its last sample to its first no larger than those around it).
TEST(OggAssets, EveryClipDecodesToItsRecipeAndLoopsCleanly) {
    constexpr double rangeDb = 30.0, envelopeDb = 2.0;
    std::vector<fs::path> recipes;
    for (const auto& entry : fs::directory_iterator(PP_SOUND_RECIPES))
        if (entry.path().extension() == ".sfx") recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    ASSERT_FALSE(recipes.empty());
    for (const auto& path : recipes) {
        const std::string name = path.stem().string();
        SCOPED_TRACE(name);
        const auto recipe = RecipeParser::parseFile(path.string());
        const Audio synth = Renderer::render(recipe);
        const Audio ogg = decodeOgg(fs::path(PP_BINARY_DIR) / "assets" / "sound" / (name + ".ogg"));
        ASSERT_EQ(ogg.channels, synth.channels);
        ASSERT_EQ(ogg.rate, synth.rate);
        ASSERT_EQ(ogg.frames(), synth.frames());
        ASSERT_GT(synth.frames(), 0u);

        for (int c = 0; c < synth.channels; ++c) {
            const auto want = envelope(synth, c), got = envelope(ogg, c);
            const double audibleDb = *std::max_element(want.begin(), want.end()) - rangeDb;
            double worst = 0.0;
            size_t at = 0;
            for (size_t w = 0; w < want.size(); ++w)
                if (want[w] > audibleDb && std::abs(got[w] - want[w]) > worst)
                    worst = std::abs(got[w] - want[w]), at = w;
            EXPECT_LE(worst, envelopeDb) << "channel " << c << ", at " << at * 25 << " ms";
        }

        if (!recipe.loop) continue;
        const size_t ch = static_cast<size_t>(ogg.channels), n = ogg.samples.size();
        constexpr size_t around = 256; // frames on each side of the seam
        for (size_t c = 0; c < ch; ++c) {
            double largest = 0.0;
            for (size_t f = 1; f < around; ++f) {
                largest =
                    std::max(largest, std::abs(ogg.samples[f * ch + c] - ogg.samples[(f - 1) * ch + c]));
                largest = std::max(largest,
                                   std::abs(ogg.samples[n - f * ch + c] - ogg.samples[n - (f + 1) * ch + c]));
            }
            const double seam = std::abs(ogg.samples[c] - ogg.samples[n - ch + c]);
            EXPECT_LE(seam, largest) << "channel " << c << ": a click where the loop starts again";
        }
    }
}
