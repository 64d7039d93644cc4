#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/temp_folder.h"

namespace pp {
namespace {

// The real scenes, driven as a player would.
struct Game {
    Harness h{registerScenes};
    Game() {
        GameManager::Instance = nullptr;
        SoundManager::Instance = nullptr;
        h.load(firstScene);
    }
    ~Game() {
        GameManager::Instance = nullptr;
        SoundManager::Instance = nullptr;
    }
};

TEST(Play, TheSplashOpensTheMainMenuAndPlayGoesThroughLoading) {
    Game g;
    g.h.seconds(6.2);
    ASSERT_EQ(g.h.scenes().activeName(), "MainMenu");
    EXPECT_TRUE(SoundManager::Instance->music()->isPlaying());
    ASSERT_TRUE(g.h.tap("Canvas/Home/Play"));
    EXPECT_EQ(g.h.scenes().activeName(), "Loading");
    g.h.seconds(3);
    EXPECT_EQ(g.h.scenes().activeName(), "CaseMaking");
    ASSERT_TRUE(g.h.tap("Back"));
    g.h.seconds(3);
    EXPECT_EQ(g.h.scenes().activeName(), "MainMenu");
    EXPECT_EQ(g.h.scenes().kept().roots().size(), 3u) << "one GameManager, one Order_Values and one SoundManager";
}

TEST(Play, EveryUnfinishedSceneLeadsBackToTheMainMenu) {
    for (const char* name : {"CaseMaking", "SimpleMode", "MultiMode"}) {
        Game g;
        g.h.load(name);
        g.h.frames(1);
        ASSERT_TRUE(g.h.tap("Back")) << name;
        g.h.seconds(3.2);
        EXPECT_EQ(g.h.scenes().activeName(), "MainMenu") << name;
    }
}

TEST(Play, AScriptedFirstLaunchSavesTheSoundSwitches) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script", PP_TEST_DATA "/start_to_menu.pps"}),
              0);
}

} // namespace
} // namespace pp
