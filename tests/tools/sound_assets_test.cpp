#include "sfx/loudness.h"
#include "sfx/recipe_parser.h"
#include "sfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using pp::sfx::Loudness;
using pp::sfx::RecipeParser;
using pp::sfx::Renderer;

// Every shipped recipe renders to a clean sound: headroom below -1 dBFS, no offset, not silent,
// and loops that meet themselves without a step larger than the clip's own. It meets its tier's
// loudness, and an effect keeps all but 6 dB of it through a phone's small speaker.
TEST(SoundAssets, EveryRecipeRendersCleanly) {
    std::vector<fs::path> recipes;
    for (const auto& entry : fs::directory_iterator(PP_SOUND_RECIPES))
        if (entry.path().extension() == ".sfx") recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    ASSERT_FALSE(recipes.empty());
    for (const auto& path : recipes) {
        SCOPED_TRACE(path.filename().string());
        const auto recipe = RecipeParser::parseFile(path.string());
        const auto audio = Renderer::render(recipe);
        EXPECT_EQ(audio.clipped, 0u);
        const double peakDb = 20.0 * std::log10(audio.peak());
        EXPECT_LE(peakDb, -1.0);
        EXPECT_GE(peakDb, -24.0);
        ASSERT_TRUE(recipe.tier) << "every shipped sound has a tier";
        const double judged = Loudness::judged(*recipe.tier, Loudness::measure(audio));
        EXPECT_NEAR(judged, Loudness::target(*recipe.tier), Loudness::tolerance);
        if (*recipe.tier != pp::sfx::Tier::Music) {
            EXPECT_LE(Loudness::phoneLoss(*recipe.tier, audio), 6.0) << "lost through a phone's speaker";
        }
        double sum = 0.0;
        for (double s : audio.samples)
            sum += s;
        EXPECT_LT(std::abs(sum / static_cast<double>(audio.samples.size())), 0.002) << "offset from zero";
        if (recipe.loop) {
            const std::size_t channels = static_cast<std::size_t>(audio.channels);
            for (std::size_t c = 0; c < channels; ++c) {
                double largest = 0.0;
                for (std::size_t i = channels + c; i < audio.samples.size(); i += channels)
                    largest = std::max(largest, std::abs(audio.samples[i] - audio.samples[i - channels]));
                const double seam =
                    std::abs(audio.samples[c] - audio.samples[audio.samples.size() - channels + c]);
                EXPECT_LE(seam, largest) << "channel " << c;
            }
        }
    }
}

// Losing is consoled, not announced: the lose sound stays well under the win's fanfare.
TEST(SoundAssets, TheLoseIsGentlerThanTheWin) {
    auto loudest = [](const char* name) {
        const auto recipe = RecipeParser::parseFile(std::string(PP_SOUND_RECIPES) + "/" + name + ".sfx");
        return Loudness::measure(Renderer::render(recipe)).loudest;
    };
    EXPECT_LT(loudest("sfx_lose"), loudest("sfx_win_fanfare") - 2.0);
}
