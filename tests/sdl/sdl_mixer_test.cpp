#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/asset_catalog.h"
#include "platform/sdl/sdl_mixer.h"

namespace pp {
namespace {

// The device mixer on SDL's silent dummy device: long clips stream, short ones are decoded, and
// both answer stop, mute and "is it sounding" through the same voices.
TEST(SdlMixer, MusicStreamsEffectsPlayAndBothStopAndMute) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    SdlMixer mixer(catalog);
    Voice music = mixer.play(catalog.sound("music_main"), true, 1, false);
    Voice click = mixer.play(catalog.sound("sfx_click"), false, 1, false);
    ASSERT_NE(music, noVoice);
    ASSERT_NE(click, noVoice);
    EXPECT_TRUE(mixer.isPlaying(music));
    EXPECT_TRUE(mixer.isPlaying(click));
    mixer.setVolume(music, 1, true);
    EXPECT_TRUE(mixer.isPlaying(music)) << "a muted stream goes on silently";
    mixer.stop(music);
    EXPECT_FALSE(mixer.isPlaying(music));
    // The channel the stream had can carry an effect afterwards.
    Voice again = mixer.play(catalog.sound("sfx_pop"), false, 1, false);
    EXPECT_TRUE(mixer.isPlaying(again));
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(again));
    EXPECT_EQ(mixer.play({"no_such_sound", 1}, false, 1, false), noVoice);
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace pp
