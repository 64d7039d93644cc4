// The mix as a listener hears it: the headless mixer sums its voices offline through the master
// limiter, with the real clips the build renders.
#include "platform/headless_mixer.h"
#include "platform/soft_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace pp {
namespace {

// A built clip's samples: the synthesiser's 16-bit WAV (a 44-byte header, then the data), mono,
// at 44100 Hz (a clip at half that rate has every sample twice).
std::vector<float> builtClip(const std::string& name) {
    std::ifstream in(std::string(PP_BINARY_DIR) + "/sound-wav/" + name + ".wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (bytes.size() < 44) return out;
    auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[i])); };
    const unsigned rate = byte(24) | byte(25) << 8 | byte(26) << 16;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const float v = static_cast<float>(static_cast<std::int16_t>(byte(i) | byte(i + 1) << 8)) / 32768.0f;
        for (unsigned k = 0; k < 44100 / rate; ++k)
            out.push_back(v);
    }
    return out;
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

// 50 coins land as the wallet flies them (their flights spread over 0.45 s, one a frame at most),
// then the fanfare with the music under it.
struct Shower {
    HeadlessMixer mixer;
    explicit Shower(Mixer::Rules rules) {
        mixer.rules = rules;
        mixer.setSamples("coin_collect", builtClip("coin_collect"));
        EXPECT_FALSE(builtClip("coin_collect").empty());
    }
    void play() {
        std::mt19937 random(7);
        std::vector<double> arrivals;
        for (int i = 0; i < 50; ++i)
            arrivals.push_back(std::uniform_real_distribution<double>(0.45, 0.9)(random));
        std::sort(arrivals.begin(), arrivals.end());
        const AudioClip coin{"coin_collect", 0.42};
        size_t next = 0;
        for (int frame = 0; frame < 90; ++frame) {
            while (next < arrivals.size() && arrivals[next] <= mixer.clock()) {
                mixer.play(coin, false, 1, false);
                ++next;
            }
            mixer.advance(1.0 / 60);
        }
    }
};

TEST(Mix, AFiftyCoinShowerStaysUnderFullScale) {
    Shower unlimited(Mixer::Rules{1000, 1.0f, 0.0});
    unlimited.play();
    EXPECT_GT(unlimited.mixer.rawPeak, 1.0f) << "every coin summed clips: the fault this mends";

    Shower shower(Mixer::Rules{});
    shower.play();
    EXPECT_LE(shower.mixer.sounding(), 4);
    EXPECT_LT(peakOf(shower.mixer.mixed), 0.9f) << "under -1 dBFS, limited or not";
    EXPECT_LT(shower.mixer.rawPeak, 1.0f) << "the voice limit alone keeps the sum clean";
}

// The win: the fanfare, a second later the cheer, the music under both (ducked), through the mix.
TEST(Mix, TheWinMomentOverTheMusicStaysUnderFullScale) {
    HeadlessMixer m;
    m.duckMusicUnder("sfx_win_fanfare", 0.63f);
    m.duckMusicUnder("sfx_win_cheer", 0.63f);
    for (const char* clip : {"music_main", "sfx_win_fanfare", "sfx_win_cheer"})
        m.setSamples(clip, builtClip(clip));
    m.play(AudioClip{"music_main", 64}, true, 1, false, Bus::Music);
    m.advance(0.5);
    m.play(AudioClip{"sfx_win_fanfare", 2.5}, false, 1, false);
    m.advance(1.0);
    m.play(AudioClip{"sfx_win_cheer", 2.5}, false, 1, false);
    for (int i = 0; i < 180; ++i)
        m.advance(1.0 / 60);
    EXPECT_LT(m.rawPeak, 1.0f);
    EXPECT_LT(peakOf(m.mixed), 0.9f);
}

// The limiter holds a sum of loud voices at its ceiling without clipping, and passes a quiet
// sound untouched (only delayed by its look-ahead).
TEST(Mix, LimiterHoldsLoudSumsAndLeavesQuietOnesAlone) {
    std::vector<float> loud, quiet;
    for (int i = 0; i < 44100; ++i) {
        loud.push_back(3.0f * std::sin(6.2831853f * 440.0f * i / 44100.0f));
        quiet.push_back(0.25f * std::sin(6.2831853f * 440.0f * i / 44100.0f));
    }
    const std::vector<float> quietIn = quiet;
    SoftLimiter a(44100, 1), b(44100, 1);
    a.process(loud.data(), loud.size());
    b.process(quiet.data(), quiet.size());
    EXPECT_LE(peakOf(loud), 0.892f);
    EXPECT_GT(peakOf(loud), 0.8f);
    const size_t delay = 220; // 5 ms
    for (size_t i = delay; i < quiet.size(); i += 97)
        ASSERT_FLOAT_EQ(quiet[i], quietIn[i - delay]) << i;
}

// The coin sounds on four voices at most, the newest kept, each further one quieter; one started
// again within 30 ms replaces itself.
TEST(Mix, AClipSoundsOnAFewVoicesTheNewestKept) {
    HeadlessMixer m;
    const AudioClip coin{"coin", 1.0};
    std::vector<Voice> v;
    for (int i = 0; i < 6; ++i) {
        v.push_back(m.play(coin, false, 1, false));
        m.advance(0.05);
    }
    EXPECT_EQ(m.sounding(), 4);
    EXPECT_FALSE(m.isPlaying(v[0]));
    EXPECT_FALSE(m.isPlaying(v[1]));
    EXPECT_TRUE(m.isPlaying(v[5]));
    EXPECT_FLOAT_EQ(m.played[0].gain, 1.0f);
    EXPECT_NEAR(m.played[1].gain, 0.7071f, 1e-3);
    EXPECT_NEAR(m.played[3].gain, 0.3536f, 1e-3);

    HeadlessMixer r;
    const Voice first = r.play(coin, false, 1, false);
    r.advance(0.01);
    const Voice again = r.play(coin, false, 1, false);
    EXPECT_FALSE(r.isPlaying(first));
    EXPECT_TRUE(r.isPlaying(again));
    EXPECT_EQ(r.sounding(), 1);
    EXPECT_FLOAT_EQ(r.gain(again), 1.0f) << "a replacement is not an extra voice";
    EXPECT_TRUE(r.isPlaying(r.play(AudioClip{"music", 60}, true, 1, false))) << "loops are not limited";
}

// A counting tick asked for every frame starts 20 times a second at 30, 60 and 144 fps alike.
TEST(Mix, APacedTickCountsTheSameAtEveryFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        HeadlessMixer m;
        m.pace("tick", 20);
        for (int frame = 0; frame < fps * 3; ++frame) {
            m.play(AudioClip{"tick", 0.02}, false, 1, false);
            m.advance(1.0 / fps);
        }
        EXPECT_NEAR(static_cast<double>(m.played.total()), 60.0, 1.0);
    }
}

} // namespace
} // namespace pp

namespace pp {
namespace {

// Every voice takes its bus's gain; the music dips while a fanfare sounds and comes back after it.
TEST(Mix, BusesSetTheGainAndAFanfareDucksTheMusic) {
    HeadlessMixer m;
    m.setBusGain(Bus::Effects, 0.5f);
    m.duckMusicUnder("fanfare", 0.6f);
    const Voice music = m.play(AudioClip{"music", 60}, true, 0.8f, false, Bus::Music);
    const Voice click = m.play(AudioClip{"click", 1}, false, 1, false);
    EXPECT_FLOAT_EQ(m.gain(music), 0.8f);
    EXPECT_FLOAT_EQ(m.gain(click), 0.5f);
    m.setBusGain(Bus::Music, 0.5f);
    EXPECT_FLOAT_EQ(m.gain(music), 0.4f) << "at once, on what already plays";

    m.play(AudioClip{"fanfare", 2}, false, 1, false);
    EXPECT_FLOAT_EQ(m.gain(music), 0.24f);
    m.setVolume(music, 1, false);
    EXPECT_FLOAT_EQ(m.gain(music), 0.3f) << "a new volume stays ducked";
    m.advance(1.5);
    EXPECT_TRUE(m.musicDucked());
    m.advance(0.6);
    EXPECT_FALSE(m.musicDucked());
    EXPECT_FLOAT_EQ(m.gain(music), 0.5f);
}

} // namespace
} // namespace pp
