/*
 * Presses the sound and music switches in a headless Menu scene and compares three things that
 * must agree: the muted state of the audio sources, the saved "Sound" and "Music" values, and the
 * sprites on the switches. A saved 1 means muted and 0 means playing. The Settings popup and the
 * single quick switch both work on "Sound", so either must follow what the other saved. Given a
 * folder, Game keeps its prefs in SQLite there, and a second Game on the same folder acts as the
 * next launch.
 */
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/sqlite_prefs.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/load_scene.h"
#include "shell/settings.h"
#include "shell/sound_manager.h"
#include "shell/sound_on_off.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pp {
namespace {

// The tests read a switch's state by comparing its image's sprite with one of these two.
const Sprite muted{textureId("switch_off"), {0, 0, 1, 1}, {220, 120}};
const Sprite playing{textureId("switch_on"), {0, 0, 1, 1}, {220, 120}};

// Lays out three audio sources: one on the manager's own object, one on its Music child and one on
// its ToolSound child. The manager is handed no pointers to them, so the layout and names matter.
void buildSoundManager(Scene& scene) {
    Object* sm = scene.create("SoundManager");
    sm->add<AudioSource>();
    auto* m = sm->add<SoundManager>();
    m->SoundClips = {{"sfx_click", 0.05}, {"sfx_sparkle", 1.7}};
    // The order matters: the looping test takes entry 1 as its tool sound.
    m->ToolSoundClips = {{"tool_oven_door", 0.4}, {"tool_cutter_loop", 1.0}};
    Object* music = scene.create("Music", sm);
    auto* out = music->add<AudioSource>();
    out->clip = {"music_main", 64};
    out->loop = true;
    // The music starts by itself at creation, so a saved mute has to be in force before that first
    // play.
    out->playOnAwake = true;
    scene.create("ToolSound", sm)->add<AudioSource>();
}

struct Game {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h;
    // Without a folder the harness keeps the prefs it came with, and nothing carries over to
    // another Game.
    explicit Game(const std::filesystem::path& dir = {})
        : h([](SceneManager& s) {
              s.registerScene("Menu", [](Scene& scene) {
                  scene.create("GameManager")->add<GameManager>();
                  buildSoundManager(scene);
                  Ui ui(scene);
                  Node c = ui.canvas("Canvas");
                  Node popup = c.child("Settings");
                  auto* st = popup.add<Settings>();
                  // Muted comes first here, so a saved 0 shows entry 1. SoundOnOff below is given
                  // the opposite order, where a saved 0 shows entry 0.
                  st->OnOff = {muted, playing};
                  st->SoundButton = popup.button("SoundSwitch").get<Image>();
                  // Placed away from the sound switch so that a tap on one cannot land on the
                  // other.
                  st->MusicButton = popup.button("MusicSwitch").at(0, -200).get<Image>();
                  st->SoundIcon = popup.image("SoundIcon").at(-300, 0).get<Image>();
                  st->SoundIcons = {muted, playing};
                  // Only the sound switch is wired to a click; a test that wants the music switch
                  // calls Music() itself.
                  popup.get<Settings>()->object().child("SoundSwitch")->get<Button>()->onClick([st] {
                      st->Sound();
                  });
                  Node single = c.button("SingleSwitch").at(0, 400);
                  auto* so = single.add<SoundOnOff>();
                  so->Button = {playing, muted};
                  so->Sound = single.get<Image>();
                  single.onClick([so] { so->Sounds(); });
              });
              s.registerScene("Loading", [](Scene& scene) {
                  scene.create("GameManager")->add<GameManager>();
                  buildSoundManager(scene);
                  Ui ui(scene);
                  auto* l = ui.canvas("Canvas").add<LoadScene>();
                  l->Loading = ui.canvas("Bar").add<Image>();
              });
              // No sound objects at all here, unlike Loading, so a tool sound has to stop without
              // help from the new scene.
              s.registerScene("Other", [](Scene& scene) { scene.create("GameManager")->add<GameManager>(); });
          }) {
        // The store is swapped before the scene loads, because the saved switches are applied as
        // the scene starts.
        if (!dir.empty()) h.engine().setPrefs(std::make_unique<SqlitePrefs>(dir));
        h.load("Menu");
        h.frames(1);
    }
    SoundManager& sm() { return *SoundManager::Instance; }
    Prefs& prefs() { return h.engine().prefs(); }
};

TEST(Sound, FirstLaunchPlaysAndWritesZeros) {
    Game g;
    EXPECT_TRUE(g.prefs().hasKey("Sound"));
    // The fallback of -1 differs from the expected 0, so this passes only if a zero was really
    // written.
    EXPECT_EQ(g.prefs().getInt("Sound", -1), 0);
    EXPECT_EQ(g.prefs().getInt("Music", -1), 0);
    EXPECT_TRUE(g.sm().music()->isPlaying());
    EXPECT_FALSE(g.sm().music()->muted());
    EXPECT_EQ(g.h.get<Image>("SoundSwitch")->sprite, playing);
}

TEST(Sound, MutingEffectsMutesTheToolChannelButNotTheMusic) {
    Game g;
    g.sm().SoundOff(true);
    EXPECT_TRUE(g.sm().effects()->muted());
    EXPECT_TRUE(g.sm().tool()->muted());
    EXPECT_FALSE(g.sm().music()->muted());
    g.sm().MusicOff(true);
    EXPECT_TRUE(g.sm().music()->muted());
    EXPECT_EQ(g.prefs().getInt("Music", 0), 1);
}

TEST(Sound, SwitchesAreSavedAndReappliedAtTheNextLaunch) {
    test::TempFolder folder("pp-sound");
    const auto& dir = folder.path;
    {
        // The inner scope destroys the first Game, and its store with it, before the second opens
        // the same folder.
        Game g(dir);
        g.h.tap("SoundSwitch");
        EXPECT_EQ(g.h.get<Image>("SoundSwitch")->sprite, muted);
        g.h.get<Settings>("Settings")->Music();
        EXPECT_TRUE(g.sm().music()->muted());
    }
    {
        Game g(dir);
        EXPECT_TRUE(g.sm().effects()->muted());
        EXPECT_TRUE(g.sm().music()->muted());
        auto& mixer = static_cast<HeadlessMixer&>(g.h.engine().audio());
        // Guards the front() calls below, which are undefined on an empty list.
        ASSERT_FALSE(mixer.played.empty());
        EXPECT_EQ(mixer.played.front().clip, "music_main");
        EXPECT_EQ(mixer.played.front().gain, 0) << "muted music is never heard, not even at creation";
        EXPECT_EQ(g.h.get<Image>("SoundSwitch")->sprite, muted);
        EXPECT_EQ(g.h.get<Image>("MusicSwitch")->sprite, muted);
    }
}

// Two switches on one key show the saved state each time they are shown, and a press turns over
// what is saved, whichever switch changed it last.
TEST(Sound, TwoSwitchesOnOneKeyShowTheSavedStateEachTimeTheyAreShown) {
    Game g;
    Object* popup = g.h.find("Settings");
    Object* single = g.h.find("SingleSwitch");
    // With the popup hidden, its switch cannot see the change as it happens and has to pick it up
    // on being shown.
    popup->setShown(false);
    g.h.tap("SingleSwitch"); // the quick switch mutes
    EXPECT_EQ(g.prefs().getInt("Sound", 0), 1);
    EXPECT_EQ(g.h.get<Image>("SingleSwitch")->sprite, muted);
    popup->setShown(true);
    g.h.frames(1);
    EXPECT_EQ(g.h.get<Image>("SoundSwitch")->sprite, muted) << "the popup shows what the quick switch saved";
    EXPECT_EQ(g.h.get<Image>("SoundIcon")->sprite, muted) << "and so does its row's icon";
    g.h.tap("SoundSwitch"); // and its press turns sound back on
    EXPECT_EQ(g.prefs().getInt("Sound", 1), 0);
    EXPECT_FALSE(g.sm().effects()->muted());
    EXPECT_EQ(g.h.get<Image>("SoundSwitch")->sprite, playing);
    EXPECT_EQ(g.h.get<Image>("SoundIcon")->sprite, playing);
    // Hiding and showing again is what makes the quick switch read the saved value; no frame is
    // needed in between.
    single->setShown(false);
    single->setShown(true);
    EXPECT_EQ(g.h.get<Image>("SingleSwitch")->sprite, playing);
    // The quick switch's own last press saved 1. Were it to turn over that memory it would now
    // write 0, but turning over the saved 0 gives 1.
    g.h.tap("SingleSwitch");
    EXPECT_EQ(g.prefs().getInt("Sound", 0), 1);
}

TEST(Sound, ALoopingToolSoundStopsAtTheLoadingSceneAndAtADirectChange) {
    for (const char* next : {"Loading", "Other"}) {
        Game g;
        // Taken before the scene change and used after it, so the manager's objects must outlive
        // the Menu scene.
        AudioSource* tool = g.sm().tool();
        tool->clip = g.sm().ToolSoundClips[1];
        tool->loop = true;
        tool->play();
        g.h.frames(5);
        // Without this the checks after the load would also pass for a sound that never started.
        ASSERT_TRUE(tool->isPlaying());
        g.h.load(next);
        g.h.frames(1);
        EXPECT_FALSE(tool->isPlaying()) << next;
        // The loop flag must go too, or the next clip played on this source would repeat.
        EXPECT_FALSE(tool->loop) << next;
    }
}

} // namespace
} // namespace pp
