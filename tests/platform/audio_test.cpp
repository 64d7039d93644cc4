/*
 * Checks the sound output at two levels: HeadlessMixer directly, with its clock advanced by hand,
 * and AudioSource components playing through the mixer of a headless engine. A source turns play
 * and playOneShot into voices on the mixer, and the tests read the result back from the number of
 * sounding voices, their gains and the record of starts. Starts are recorded with the gain they
 * began with, while later volume changes show up on the channels. Most expectations follow from
 * the four clip lengths and the time that has been let pass.
 */
#include "platform/audio_source.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/log.h"

#include <functional>
#include <gtest/gtest.h>

namespace pp::test {
namespace {

// The second value is the length in seconds. The tests' waiting times are worked out from these,
// so changing one shifts the expected counts below.
const AudioClip click{"click", 0.1};
const AudioClip chime{"chime", 1.0};
const AudioClip fanfare{"fanfare", 2.0};
const AudioClip machine{"machine", 0.5};

// Scene "S": Panel with the outputs Out and Other, and an object Plain outside the panel.
struct Fixture {
    Harness h{[](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Object* panel = scene.create("Panel");
            scene.create("Out", panel)->add<AudioSource>();
            scene.create("Other", panel)->add<AudioSource>();
            scene.create("Plain");
        });
        s.registerScene("Empty", [](Scene&) {});
    }};
    AudioSource* out = nullptr;
    AudioSource* other = nullptr;

    Fixture() {
        h.load("S");
        h.frames(1);
        out = h.get<AudioSource>("Out");
        other = h.get<AudioSource>("Other");
    }
    // Looked up on each call, so it follows a mixer exchanged through setAudio. The cast holds as
    // long as the engine's audio is a HeadlessMixer, which a test replacing it must keep true.
    HeadlessMixer& mixer() { return static_cast<HeadlessMixer&>(h.engine().audio()); }
};

TEST(HeadlessMixer, ClipsSoundForTheirDurationAndLoopsUntilStopped) {
    HeadlessMixer m;
    Voice once = m.play(chime, false, 1, false);
    Voice loop = m.play(machine, true, 1, false);
    // A clip of length 0 is still accepted and recorded, unlike the default AudioClip below, which
    // gets noVoice and leaves no entry. That is why the record ends up with three starts.
    Voice silent = m.play(AudioClip{"empty", 0}, false, 1, false);
    EXPECT_EQ(m.play(AudioClip{}, false, 1, false), noVoice);

    for (int i = 0; i < 59; ++i)
        m.advance(1.0 / 60);
    EXPECT_TRUE(m.isPlaying(once));
    m.advance(1.0 / 60); // sixty frames of 1/60 s make the clip's second, rounding and all
    EXPECT_FALSE(m.isPlaying(once));
    EXPECT_FALSE(m.isPlaying(silent));
    m.advance(100);
    EXPECT_TRUE(m.isPlaying(loop));
    m.stop(loop);
    EXPECT_FALSE(m.isPlaying(loop));
    EXPECT_EQ(m.sounding(), 0);

    ASSERT_EQ(m.played.size(), 3u);
    EXPECT_EQ(m.played[1].clip, "machine");
    EXPECT_TRUE(m.played[1].loop);
    // Sixty steps of 1/60 s and one of 100 s. The clock runs on whether or not anything sounds.
    EXPECT_DOUBLE_EQ(m.clock(), 101.0);
}

// A desktop without a sound device plays on this mixer for as long as it runs: its record keeps
// the last starts only, in order, in the room it had from the first.
TEST(HeadlessMixer, ItsRecordKeepsTheLastStartsAndNeverGrows) {
    HeadlessMixer m;
    const AudioClip clips[] = {click, chime, fanfare};
    const size_t starts = 100000;
    for (size_t i = 0; i < starts; ++i) {
        m.play(clips[i % 3], false, 1, false);
        // Moving the clock between starts gives each its own time, which the strict comparison of
        // neighbouring entries below relies on.
        m.advance(0.01);
    }
    EXPECT_EQ(m.played.total(), starts);
    ASSERT_EQ(m.played.size(), HeadlessMixer::recordLength);
    EXPECT_EQ(m.played.capacity(), HeadlessMixer::recordLength);
    // The last index is 99999, which is 0 modulo 3, so the newest entry is click. The oldest one
    // kept is recordLength starts from the end.
    EXPECT_EQ(m.played.back().clip, clips[(starts - 1) % 3].name);
    EXPECT_EQ(m.played.front().clip, clips[(starts - HeadlessMixer::recordLength) % 3].name);
    size_t i = starts - HeadlessMixer::recordLength;
    // Below any clock time, so the first entry passes the comparison too.
    double at = -1;
    for (const HeadlessMixer::Played& p : m.played) {
        EXPECT_EQ(p.clip, clips[i++ % 3].name);
        EXPECT_GT(p.at, at) << "oldest first";
        at = p.at;
    }
}

TEST(HeadlessMixer, AStaleVoiceTouchesNothingOnItsReusedChannel) {
    HeadlessMixer m(1);
    Voice old = m.play(click, false, 1, false);
    // The click lasts 0.1 s, so its channel is free again and the machine gets the mixer's single
    // channel 0. The old voice still refers to the finished click, and using it must leave the new
    // loop playing at its gain of 0.5.
    m.advance(0.2);
    Voice now = m.play(machine, true, 0.5f, false);
    EXPECT_EQ(m.channelOf(now), 0);
    m.setVolume(old, 1, true);
    m.stop(old);
    EXPECT_TRUE(m.isPlaying(now));
    EXPECT_FLOAT_EQ(m.gain(now), 0.5f);
}

TEST(HeadlessMixer, RunningOutOfChannelsCutsTheOldestOneShotNeverALoop) {
    struct Case {
        const char* name;
        std::vector<bool> loops; // what the two channels hold, oldest first
        bool newPlays;
        std::vector<bool> survivors;
    };
    const Case cases[] = {
        {"the oldest one-shot gives way", {false, false}, true, {false, true}},
        {"a loop is never cut, however old", {true, false}, true, {true, false}},
        {"the one-shot gives way to a newer one", {false, true}, true, {false, true}},
        {"with only loops the new clip is refused", {true, true}, false, {true, true}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        HeadlessMixer m(2);
        std::vector<Voice> voices;
        // No time passes in this test, so a voice can end only by being cut.
        for (bool loop : c.loops)
            voices.push_back(m.play(chime, loop, 1, false));
        Voice fresh = m.play(click, false, 1, false);
        EXPECT_EQ(fresh != noVoice, c.newPlays) << c.name;
        EXPECT_EQ(m.isPlaying(fresh), c.newPlays) << c.name;
        for (size_t i = 0; i < voices.size(); ++i)
            EXPECT_EQ(m.isPlaying(voices[i]), c.survivors[i]) << c.name << ", voice " << i;
        // This second start comes after the survivors are checked because it may cut a voice
        // itself. With two loops it is refused again, and the log must still hold the single line
        // from the first refusal.
        m.play(click, false, 1, false);
        EXPECT_EQ(log.lines.size(), c.newPlays ? 0u : 1u) << c.name << ": one log line for all refusals";
    }
}

TEST(AudioSource, SoundsWhileAnyClipItStartedPlaysAndStopEndsThemAll) {
    Fixture f;
    f.out->clip = chime;
    f.out->play();
    f.out->playOneShot(fanfare);
    // At 1.5 s the chime (1 s) is over and the fanfare (2 s) still sounds; at 2.1 s both are done.
    f.h.seconds(1.5); // the clip is over, the one-shot is not
    EXPECT_TRUE(f.out->isPlaying());
    f.h.seconds(0.6);
    EXPECT_FALSE(f.out->isPlaying());

    f.out->clip = machine;
    f.out->loop = true;
    f.out->play();
    f.out->playOneShot(fanfare);
    f.out->playOneShot(chime);
    // Both one-shots have run out by now, so the loop alone keeps isPlaying true.
    f.h.seconds(5);
    EXPECT_TRUE(f.out->isPlaying()) << "a loop sounds until stopped";
    f.out->stop();
    EXPECT_FALSE(f.out->isPlaying());
    EXPECT_EQ(f.mixer().sounding(), 0);
}

TEST(AudioSource, OneShotsOverlapAndPlayRestartsOnlyTheMainVoice) {
    Fixture f;
    for (int i = 0; i < 3; ++i) {
        f.out->playOneShot(chime);
        f.h.seconds(0.05); // a start within 30 ms of the last would replace it
    }
    EXPECT_EQ(f.mixer().sounding(), 3);

    f.out->clip = chime;
    f.out->play();
    f.h.seconds(0.5);
    // The chimes began at 0, 0.05 and 0.1 s and the main voice at 0.15. This restart at 0.65
    // replaces the main voice, so the count is 4 and not 5. At 1.55 s the one-shots are over, and
    // so would the first main voice be, which ended at 1.15; the restarted one lasts until 1.65.
    f.out->play(); // from the start again: still sounding 0.9 s later, on one voice
    EXPECT_EQ(f.mixer().sounding(), 4);
    f.h.seconds(0.9);
    EXPECT_TRUE(f.out->isPlaying());
    EXPECT_EQ(f.mixer().sounding(), 1);
    f.h.seconds(0.2);
    EXPECT_FALSE(f.out->isPlaying());
}

TEST(AudioSource, VolumeAndMuteApplyAtOnceToWhatIsPlaying) {
    Fixture f;
    f.out->setVolume(0.5f);
    f.out->clip = machine;
    f.out->loop = true;
    f.out->play();
    // A one-shot's own scale multiplies the output's volume: 0.5 * 0.5 = 0.25.
    f.out->playOneShot(fanfare, 0.5f);
    HeadlessMixer& m = f.mixer();
    ASSERT_EQ(m.played.size(), 2u);
    EXPECT_FLOAT_EQ(m.played[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(m.played[1].gain, 0.25f);

    // The record holds starting gains; the current ones come from the channels they play on.
    auto gains = [&] {
        // Reading channels through the record works here because no time passes and nothing is
        // cut, so each recorded start still owns its channel.
        std::vector<float> g;
        for (const auto& p : m.played)
            g.push_back(m.channelGain(p.channel));
        return g;
    };
    f.out->setMuted(true);
    EXPECT_EQ(gains(), (std::vector<float>{0, 0}));
    EXPECT_TRUE(f.out->isPlaying()) << "a muted output still plays, silently";
    f.out->playOneShot(click);
    EXPECT_FLOAT_EQ(m.played.back().gain, 0) << "a clip started while muted starts silent";
    f.out->setMuted(false);
    f.out->setVolume(0.8f);
    // Each voice keeps its own scale through mute and volume changes: 0.8 * 1, 0.8 * 0.5 and 0.8 *
    // 1 for the click started while muted.
    EXPECT_EQ(gains(), (std::vector<float>{0.8f, 0.4f, 0.8f}));
}

TEST(AudioSource, HidingDisablingOrDestroyingStopsItsOutputs) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> act;
        // The fanfare lasts 2 s and at most one frame runs, so a one-shot missing from the count
        // was stopped and did not run out.
        int stillSounding; // the other output's one-shot, where it is untouched
    };
    const Case cases[] = {
        {"hide the object", [](Fixture& f) { f.out->object().setShown(false); }, 1},
        {"hide a parent of both", [](Fixture& f) { f.h.find("Panel")->setShown(false); }, 0},
        {"disable the output", [](Fixture& f) { f.out->setEnabled(false); }, 1},
        {"destroy the object",
         [](Fixture& f) {
             f.out->object().destroy();
             // The destroyed object's sounds are counted after a frame has run; the other cases
             // are checked straight after the act.
             f.h.frames(1);
         },
         1},
        {"load another scene", [](Fixture& f) { f.h.load("Empty"); }, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.out->clip = machine;
        f.out->loop = true;
        f.out->play();
        f.out->playOneShot(fanfare);
        f.other->playOneShot(fanfare);
        // After the destroy and load cases f.out may no longer be used. The count comes from the
        // mixer, which belongs to the engine and not to the scene.
        c.act(f);
        EXPECT_EQ(f.mixer().sounding(), c.stillSounding) << c.name;
    }

    // An inactive output does not start anything.
    Fixture f;
    f.out->object().setShown(false);
    f.out->clip = chime;
    f.out->play();
    f.out->playOneShot(chime);
    EXPECT_FALSE(f.out->isPlaying());
    EXPECT_TRUE(f.mixer().played.empty());
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeItBecomesActive) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            auto* music = scene.create("Music")->add<AudioSource>();
            // Set after the component was added, yet the music sounds as soon as load returns,
            // without a frame being run.
            music->clip = machine;
            music->loop = true;
            music->playOnAwake = true;
        });
    });
    h.load("S");
    auto* music = h.get<AudioSource>("Music");
    EXPECT_TRUE(music->isPlaying());
    music->object().setShown(false);
    music->object().setShown(true);
    EXPECT_TRUE(music->isPlaying());
    // One start from the load and one from showing the object again; hiding it ended the first.
    EXPECT_EQ(static_cast<HeadlessMixer&>(h.engine().audio()).played.size(), 2u);
}

TEST(AudioSource, OutputsAreIndependentAndSoundGoesOnInRealTimeWhileThePauseHoldsGameTime) {
    Fixture f;
    f.out->playOneShot(click);
    f.h.seconds(0.2);
    f.other->clip = machine;
    f.other->loop = true;
    f.other->play(); // takes the channel the click had
    f.out->setMuted(true);
    // The click's voice is finished and its channel now belongs to the other output, so neither
    // muting nor stopping this one may reach the machine loop.
    f.out->stop();
    EXPECT_FALSE(f.out->isPlaying());
    EXPECT_TRUE(f.other->isPlaying());
    EXPECT_FLOAT_EQ(f.mixer().played.back().gain, 1);

    f.h.engine().setTimeScale(0);
    f.out->playOneShot(chime);
    // With the time scale at 0 game time stands still, yet the 1 s chime ends, so the mixer is
    // advanced by real time.
    f.h.seconds(1.05);
    EXPECT_FALSE(f.out->isPlaying());
}

TEST(AudioSource, ManyOneShotsOnFewChannelsKeepTheOutputSounding) {
    Fixture f;
    f.h.engine().setAudio(std::make_unique<HeadlessMixer>(2));
    // Ten chimes start within 0.5 s and each lasts 1 s, so later starts keep cutting earlier ones
    // on the two channels. The output has to count as playing through its newest voices although
    // its older ones are gone.
    for (int i = 0; i < 10; ++i) {
        f.out->playOneShot(chime);
        f.h.seconds(0.05);
    }
    EXPECT_TRUE(f.out->isPlaying());
    EXPECT_EQ(f.mixer().sounding(), 2);
    f.out->stop();
    EXPECT_EQ(f.mixer().sounding(), 0);
}

} // namespace
} // namespace pp::test
