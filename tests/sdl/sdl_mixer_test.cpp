#include "platform/asset_catalog.h"
#include "platform/log.h"
#include "platform/sdl/channel_mix.h"
#include "platform/sdl/sdl_mixer.h"
#include "temp_dir.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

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

// What the channels sum to, read in pieces of an odd size so they end inside the sum's blocks and
// inside clips.
std::vector<float> sumOf(ChannelMix& mix, std::size_t frames) {
    std::vector<float> out(2 * frames);
    constexpr std::size_t piece = 777;
    for (std::size_t at = 0; at < frames; at += piece)
        mix.sum(out.data() + 2 * at, static_cast<int>(std::min(piece, frames - at)));
    return out;
}

// A sound decoded by the library's float interface, independently of the mixer's 16-bit one.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples; // interleaved
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // A frame's left and right as the mixer plays them (mono on both sides); silence past the end.
    float side(std::size_t frame, int right) const {
        if (frame >= frames()) return 0;
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channels == 2 ? right : 0)];
    }
};

Decoded decode(const AssetCatalog& catalog, const std::string& name) {
    Decoded d;
    OggVorbis_File vf;
    const std::string file = catalog.path(catalog.get(AssetKind::Sound, name)).string();
    if (ov_fopen(file.c_str(), &vf) != 0) {
        ADD_FAILURE() << "cannot decode " << file;
        return d;
    }
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        for (long f = 0; f < n; ++f)
            for (int c = 0; c < d.channels; ++c)
                d.samples.push_back(pcm[c][f]);
    ov_clear(&vf);
    return d;
}

// The mixer keeps 16-bit samples: each differs from the float decoding by half a step at most.
constexpr float step = 1.0f / 32768;

struct Playing {
    std::string clip;
    float gain;
};

// Short clips on their own and together: every frame of the sum is each clip's samples times its
// gain, a mono clip on both sides, silence after the last one ends.
TEST(ChannelMix, ShortClipsSumAsTheirSamplesTimesTheirGains) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    const std::vector<std::vector<Playing>> cases = {
        {{"sfx_click", 1.0f}},
        {{"sfx_win_fanfare", 0.5f}},
        {{"sfx_pop", 0.8f}, {"sfx_click", 0.3f}, {"coin_collect", 0.25f}},
    };
    for (const auto& playing : cases) {
        ChannelMix mix(catalog, 4);
        std::vector<Decoded> clips;
        std::size_t longest = 0;
        for (std::size_t i = 0; i < playing.size(); ++i) {
            ASSERT_TRUE(
                mix.start(static_cast<int>(i), catalog.sound(playing[i].clip), false, playing[i].gain));
            clips.push_back(decode(catalog, playing[i].clip));
            ASSERT_EQ(clips.back().rate, ChannelMix::rate);
            longest = std::max(longest, clips.back().frames());
        }
        const std::vector<float> out = sumOf(mix, longest + 3000);
        float tolerance = 1e-6f;
        for (const Playing& p : playing)
            tolerance += step * p.gain;
        for (std::size_t f = 0; f < longest + 3000; ++f) {
            for (int side = 0; side < 2; ++side) {
                float want = 0;
                for (std::size_t i = 0; i < playing.size(); ++i)
                    want += clips[i].side(f, side) * playing[i].gain;
                ASSERT_NEAR(out[2 * f + static_cast<std::size_t>(side)], want, tolerance)
                    << playing[0].clip << " and the rest, frame " << f << " side " << side;
            }
        }
        for (std::size_t i = 0; i < playing.size(); ++i)
            EXPECT_FALSE(mix.sounding(static_cast<int>(i))) << playing[i].clip << " has ended";
    }
}

// A stereo clip keeps its sides (a tone on each), decoded whole or streamed.
TEST(ChannelMix, AStereoClipKeepsItsSides) {
    AssetCatalog catalog =
        AssetCatalog::parse("sound stereo_tones sound/stereo_tones.ogg 240\n", PP_TEST_DATA, "test catalog");
    const Decoded tones = decode(catalog, "stereo_tones");
    ASSERT_EQ(tones.channels, 2);
    float apart = 0;
    for (std::size_t f = 0; f < tones.frames(); ++f)
        apart = std::max(apart, std::abs(tones.side(f, 0) - tones.side(f, 1)));
    ASSERT_GT(apart, 0.1f) << "the fixture's sides differ";
    for (double streamFrom : {0.0, ChannelMix::streamedSeconds}) {
        ChannelMix mix(catalog, 4, streamFrom);
        ASSERT_TRUE(mix.start(3, catalog.sound("stereo_tones"), false, 0.9f));
        const std::vector<float> out = sumOf(mix, tones.frames() + 2000);
        for (std::size_t f = 0; f < tones.frames() + 2000; ++f)
            for (int side = 0; side < 2; ++side)
                ASSERT_NEAR(out[2 * f + static_cast<std::size_t>(side)], tones.side(f, side) * 0.9f, step)
                    << (streamFrom == 0 ? "streamed" : "decoded") << ", frame " << f << " side " << side;
        EXPECT_FALSE(mix.sounding(3));
    }
}

// A loop, streamed from its file or decoded whole, comes round to its first sample straight after
// its last: two and a half times through is the clip three times over, cut, with no gap or step.
TEST(ChannelMix, ALoopMeetsItsStartWithNothingBetween) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    const Decoded loop = decode(catalog, "sfx_scrub_loop");
    ASSERT_EQ(loop.rate, ChannelMix::rate);
    const std::size_t n = loop.frames();
    for (double streamFrom : {0.0, ChannelMix::streamedSeconds}) {
        ChannelMix mix(catalog, 4, streamFrom);
        ASSERT_TRUE(mix.start(2, catalog.sound("sfx_scrub_loop"), true, 0.7f));
        const std::vector<float> out = sumOf(mix, n * 5 / 2);
        for (std::size_t f = 0; f < n * 5 / 2; ++f)
            ASSERT_NEAR(out[2 * f], loop.side(f % n, 0) * 0.7f, step * 0.7f + 1e-6f)
                << (streamFrom == 0 ? "streamed" : "decoded") << ", frame " << f << " (" << f % n
                << " into the loop)";
        EXPECT_TRUE(mix.sounding(2));
    }
}

// The file's samples at the mix's rate, by SDL's converter in one go.
std::vector<float> resampled(const std::vector<float>& mono, long from) {
    std::vector<std::int16_t> in;
    for (float v : mono)
        in.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v * 32768), -32768L, 32767L)));
    SDL_AudioStream* convert =
        SDL_NewAudioStream(AUDIO_S16SYS, 1, static_cast<int>(from), AUDIO_S16SYS, 1, ChannelMix::rate);
    EXPECT_NE(convert, nullptr);
    if (!convert) return {};
    SDL_AudioStreamPut(convert, in.data(), static_cast<int>(in.size() * 2));
    SDL_AudioStreamFlush(convert);
    std::vector<std::int16_t> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert)) / 2);
    SDL_AudioStreamGet(convert, out.data(), static_cast<int>(out.size() * 2));
    SDL_FreeAudioStream(convert);
    std::vector<float> result;
    for (std::int16_t s : out)
        result.push_back(s * step);
    return result;
}

// The music is made at half the mix's rate. Streamed, it sounds as the file played twice in a row
// and converted in one go: across the seam too, with no gap and no step. Decoded whole (while the
// stream is taken), it starts the same.
TEST(ChannelMix, MusicAtAnotherRateSoundsAsTheFileConverted) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    const Decoded music = decode(catalog, "music_main");
    ASSERT_EQ(music.channels, 1);
    ASSERT_NE(music.rate, ChannelMix::rate);
    std::vector<float> twice = music.samples;
    twice.insert(twice.end(), music.samples.begin(), music.samples.begin() + music.rate * 5);
    const std::vector<float> want = resampled(twice, music.rate);
    const std::size_t seam = music.frames() * static_cast<std::size_t>(ChannelMix::rate / music.rate);
    ASSERT_GT(want.size(), seam + 44100);
    struct Case {
        const char* how;
        double streamFrom;
        std::size_t frames;
    };
    for (const Case& c : {Case{"streamed", ChannelMix::streamedSeconds, seam + 44100},
                          Case{"decoded", 1e9, std::size_t{3 * 44100}}}) {
        ChannelMix mix(catalog, 4, c.streamFrom);
        ASSERT_TRUE(mix.start(0, catalog.sound("music_main"), true, 1));
        const std::vector<float> out = sumOf(mix, c.frames);
        for (std::size_t f = 0; f < c.frames; ++f) {
            ASSERT_NEAR(out[2 * f], want[f], 2 * step)
                << c.how << ", frame " << f << " (the seam is at " << seam << ")";
            ASSERT_EQ(out[2 * f], out[2 * f + 1]);
        }
    }
}

// One long clip streams at a time: a second one while it plays is decoded whole, and either plays
// again once both have stopped.
TEST(ChannelMix, ASecondLongClipIsDecodedAndPlaysAgainLater) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    const AudioClip music = catalog.sound("music_main");
    ChannelMix mix(catalog, 4);
    ASSERT_TRUE(mix.start(0, music, true, 1));
    ASSERT_TRUE(mix.start(1, music, false, 1));
    std::vector<float> out = sumOf(mix, 44100);
    EXPECT_TRUE(mix.sounding(0));
    EXPECT_TRUE(mix.sounding(1));
    mix.halt(0);
    mix.halt(1);
    for (int channel : {2, 3}) {
        ASSERT_TRUE(mix.start(channel, music, true, 1)) << "channel " << channel;
        out = sumOf(mix, 44100);
        EXPECT_TRUE(mix.sounding(channel));
        EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.05f);
        mix.halt(channel);
    }
}

// A channel halted between two sums is silent from the next frame on, streamed or decoded, and
// the others play on.
TEST(ChannelMix, AHaltedChannelIsSilentFromThenOn) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    const Decoded fanfare = decode(catalog, "sfx_win_fanfare");
    for (double streamFrom : {0.0, ChannelMix::streamedSeconds}) {
        ChannelMix mix(catalog, 4, streamFrom);
        ASSERT_TRUE(mix.start(0, catalog.sound("tool_oven_loop"), true, 1));      // streams when it may
        ASSERT_TRUE(mix.start(1, catalog.sound("sfx_win_fanfare"), false, 0.5f)); // decoded
        constexpr std::size_t before = 5001;
        sumOf(mix, before);
        mix.halt(0);
        EXPECT_FALSE(mix.sounding(0));
        std::vector<float> out = sumOf(mix, 4000);
        for (std::size_t f = 0; f < 4000; ++f)
            ASSERT_NEAR(out[2 * f], fanfare.side(before + f, 0) * 0.5f, step)
                << "frame " << f << " after the halt";
        mix.halt(1);
        out = sumOf(mix, 2000);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
        EXPECT_FALSE(mix.sounding(1));
    }
}

// Decoded clips are kept to a budget: those that ended go, least recently started first, never
// one that sounds (a loop) or the one just started; one let go plays the same when started again.
TEST(ChannelMix, DecodedClipsAreKeptToABudget) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    ChannelMix mix(catalog, 4);
    mix.clipBudgetBytes = 300'000; // about one clip of three seconds
    auto bytes = [&](const char* clip) { return decode(catalog, clip).frames() * sizeof(std::int16_t); };
    ASSERT_TRUE(mix.start(0, catalog.sound("sfx_win_fanfare"), true, 1));
    const std::size_t loop = bytes("sfx_win_fanfare");
    for (const char* clip : {"sfx_lose", "sfx_spin_whirr", "sfx_win_cheer"}) {
        ASSERT_TRUE(mix.start(1, catalog.sound(clip), false, 1)) << clip;
        EXPECT_EQ(mix.decodedBytes(), loop + bytes(clip)) << "only the loop and " << clip << " are kept";
        sumOf(mix, decode(catalog, clip).frames() + 10);
        EXPECT_FALSE(mix.sounding(1));
        EXPECT_TRUE(mix.sounding(0));
    }
    mix.halt(0);
    const Decoded lose = decode(catalog, "sfx_lose");
    ASSERT_TRUE(mix.start(1, catalog.sound("sfx_lose"), false, 1));
    const std::vector<float> out = sumOf(mix, lose.frames());
    for (std::size_t f = 0; f < lose.frames(); ++f)
        ASSERT_NEAR(out[2 * f], lose.side(f, 0), step) << "frame " << f << " of the clip decoded again";
}

// A dozen fanfares over the music sum far past full scale; what the device gets stays under the
// limiter's ceiling (-1 dBFS), so it is the limiter holding it and not a clip at full scale.
TEST(ChannelMix, TheLimiterKeepsALoudSumUnderFullScale) {
    AssetCatalog catalog = AssetCatalog::load(assetsDir());
    auto loud = [&](ChannelMix& mix) {
        ASSERT_TRUE(mix.start(0, catalog.sound("music_main"), true, 1));
        for (int c = 1; c < 13; ++c)
            ASSERT_TRUE(mix.start(c, catalog.sound("sfx_win_fanfare"), false, 1));
    };
    const std::size_t frames = 3 * 44100;
    ChannelMix bare(catalog, 16);
    loud(bare);
    const std::vector<float> sum = sumOf(bare, frames);
    EXPECT_GT(*std::max_element(sum.begin(), sum.end()), 2.0f);

    ChannelMix limited(catalog, 16);
    loud(limited);
    std::vector<float> out(2 * frames);
    for (std::size_t at = 0; at < frames; at += 1024)
        limited.mix(out.data() + 2 * at, static_cast<int>(std::min<std::size_t>(1024, frames - at)));
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_LE(*high, 0.8913f);
    EXPECT_GE(*low, -0.8913f);
    EXPECT_GT(*high, 0.5f) << "the sum is held down, not silenced";
}

// A sound whose file is missing or not a sound cannot play, short or long, and says so once.
TEST(ChannelMix, ASoundThatCannotBeDecodedIsRefusedAndReportedOnce) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "sound");
    std::ofstream(dir / "sound/broken.ogg") << "OggS and then nothing a decoder could read";
    AssetCatalog catalog = AssetCatalog::parse("sound broken sound/broken.ogg 500\n"
                                               "sound broken_music sound/broken.ogg 60000\n"
                                               "sound gone sound/gone.ogg 500\n"
                                               "sound gone_music sound/gone.ogg 60000\n",
                                               dir.path(), "test catalog");
    for (const char* name : {"broken", "broken_music", "gone", "gone_music", "not_in_the_catalog"}) {
        ChannelMix mix(catalog, 4);
        const AudioClip clip{name, std::string(name).ends_with("music") ? 60.0 : 0.5};
        LogCapture log;
        EXPECT_FALSE(mix.start(0, clip, false, 1)) << name;
        EXPECT_FALSE(mix.start(1, clip, true, 1)) << name;
        EXPECT_FALSE(mix.sounding(0));
        EXPECT_EQ(log.lines.size(), 1u) << name;
        EXPECT_TRUE(log.contains(name));
    }
}

} // namespace
} // namespace pp
