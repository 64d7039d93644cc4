/*
 * Checks the saved-preference keys against an in-memory store, then drives the splash, loading and
 * menu scenes on a headless harness. The key tests write a raw value and read it back through the
 * key, so what the store holds and what the game sees can be compared. The flow tests load a
 * scene, step time by frames or seconds and look at which scene is active. The target travels in
 * GameManager: one scene leaves a name there, and the Loading scene reads it once its bar is full.
 */
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/load_scene.h"
#include "shell/saved_keys.h"
#include "shell/splash.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

// Small stand-ins for the game's scenes: each has its GameManager, as the real ones do.
struct Flow {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    // Read when the Loading scene is built, not when the harness is, so a test may set it any time
    // before that load.
    float loadingStartFill = 0;
    // The builders hold on to this, so a Flow has to stay where it was constructed.
    Harness h{[this](SceneManager& s) {
        auto withManager = [](Scene& scene) { scene.create("GameManager")->add<GameManager>(); };
        s.registerScene("Splash", [withManager](Scene& scene) {
            withManager(scene);
            Ui ui(scene);
            Node c = ui.canvas("Canvas");
            Node ads = c.child("Ads").hidden();
            auto* splash = c.add<Splash>();
            splash->Ads = ads;
            Node bar = c.image("Loading").size(800, 80);
            splash->Loading = bar.get<Image>();
            splash->Loading->type = Image::Type::Filled;
            splash->Loading->fillAmount = 0;
        });
        s.registerScene("Loading", [this, withManager](Scene& scene) {
            withManager(scene);
            Ui ui(scene);
            Node c = ui.canvas("Canvas");
            auto* load = c.add<LoadScene>();
            load->Loading = c.image("Loading").get<Image>();
            load->Loading->fillAmount = loadingStartFill;
        });
        for (const char* name : {"MainMenu", "CaseMaking"})
            s.registerScene(name, [withManager](Scene& scene) {
                withManager(scene);
                scene.create("Go")->add<GotoScene>();
            });
    }};
};

TEST(SavedKeys, FirstLaunchReadsEveryDefault) {
    MemoryPrefs prefs;
    for (const IntKey* k : SavedKeys::intKeys)
        EXPECT_EQ(k->read(prefs), 0) << k->name;
    EXPECT_EQ(SavedKeys::ProfileName.read(prefs), "User");
    EXPECT_EQ(SavedKeys::RandomName.read(prefs), "");
    EXPECT_EQ(SavedKeys::lastClaimTime.read(prefs), "");
    // The number is appended with no separator. These strings are what the store holds, so another
    // spelling would lose values already saved under them.
    EXPECT_EQ(SavedKeys::Unlock_Item(3).name, "Unlock_Item3");
    EXPECT_EQ(SavedKeys::P(10).name, "P10");
    EXPECT_NE(SavedKeys::multiplayerLock.read(prefs), 5) << "multi mode starts locked";
}

TEST(SavedKeys, AnIndexOutOfRangeReadsAsTheDefaultAndLeavesTheKey) {
    MemoryPrefs prefs;
    LogCapture log;
    // With 12 entries the valid indexes are 0 to 11, so -1 and 12 lie just outside either end and
    // 2147483647 is the largest 32-bit value.
    for (int stored : {-1, 12, 2147483647}) {
        SavedKeys::Picture.write(prefs, stored);
        // A bad index falls back to 0 and is not clamped: 12 reads as 0, not as 11.
        EXPECT_EQ(SavedKeys::Picture.readIndex(prefs, 12), 0) << stored;
        EXPECT_EQ(SavedKeys::Picture.read(prefs), stored) << "the key is left as it is";
    }
    SavedKeys::Picture.write(prefs, 11);
    EXPECT_EQ(SavedKeys::Picture.readIndex(prefs, 12), 11);
    EXPECT_TRUE(log.contains("Picture"));
}

// A saved text is laid out on screen, so a huge one (a damaged or hand-edited store) reads cut to
// its key's length in whole code points, and the cut is logged.
TEST(SavedKeys, ALongSavedTextReadsCutToItsKeysLength) {
    struct Case {
        const TextKey& key;
        std::string stored;
        std::string reads;
    };
    // 21 characters long, so the padded row keeps the date and 43 of its spaces to reach that
    // key's limit of 64.
    const std::string date = "12/22/2026 8:33:00 PM";
    // Names stop at 12 code points, not bytes: five times "Zoë" is 15 code points and keeps four
    // of them, which take 16 bytes in UTF-8.
    for (const Case& c : {Case{SavedKeys::ProfileName, std::string(100000, 'A'), std::string(12, 'A')},
                          Case{SavedKeys::ProfileName, "ZoëZoëZoëZoëZoë", "ZoëZoëZoëZoë"},
                          Case{SavedKeys::ProfileName, "🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀", "🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀🎀"},
                          Case{SavedKeys::RandomName, "Maximiliana-Rose", "Maximiliana-"},
                          Case{SavedKeys::ProfileName, "Mina", "Mina"},
                          Case{SavedKeys::lastClaimTime, date + std::string(5000, ' '),
                               date + std::string(64 - date.size(), ' ')},
                          Case{SavedKeys::lastClaimTime, date, date}}) {
        MemoryPrefs prefs;
        LogCapture log;
        c.key.write(prefs, c.stored);
        EXPECT_EQ(c.key.read(prefs), c.reads) << c.stored.substr(0, 40);
        // The key's name appears in the log exactly when the reading was cut, so "Mina" and the
        // plain date must leave no such line.
        EXPECT_EQ(log.contains(c.key.name), c.stored != c.reads);
        EXPECT_EQ(prefs.getString(c.key.name, ""), c.stored) << "the store keeps what it holds";
    }
}

TEST(Flow, SplashFillsByFrameTimeThenOpensTheMainMenuDirectly) {
    Flow f;
    f.h.load("Splash");
    auto* splash = f.h.scenes().findOfType<Splash>();
    f.h.frames(1); // start: the routine waits its first frame
    f.h.frames(1);
    // The bar gains 0.2 a second, and one frame is 1/60 s here, so full takes about five seconds.
    EXPECT_NEAR(splash->progress, 0.2 / 60, 1e-6);
    f.h.engine().frame(0.25); // a long frame advances it by 0.2 x its length
    EXPECT_NEAR(splash->progress, 0.2 / 60 + 0.05, 1e-6);
    EXPECT_FALSE(f.h.find("Ads")->shownSelf());
    // Progress stands near 0.053, so the rest needs about 4.73 s; 4.8 s passes the end but not the
    // pause before the menu.
    f.h.seconds(4.8);
    EXPECT_TRUE(f.h.find("Ads")->shownSelf()) << "the advertising object goes live before the menu";
    EXPECT_EQ(f.h.scenes().activeName(), "Splash");
    // The last fill drawn lies one step short of full, as a frame adds only about 0.0033.
    EXPECT_LT(splash->Loading->fillAmount, 1.0f);
    EXPECT_GT(splash->Loading->fillAmount, 0.99f);
    f.h.seconds(1.05);
    EXPECT_EQ(f.h.scenes().activeName(), "MainMenu");
}

TEST(Flow, SceneNameGoesThroughLoadingOnceAndTheManagerKeepsItsValues) {
    Flow f;
    f.h.load("MainMenu");
    // Loading and CaseMaking each create a GameManager of their own; this pointer shows that the
    // first one stays in charge.
    GameManager* first = GameManager::Instance;
    first->Count = 3;
    f.h.scenes().findOfType<GotoScene>()->SceneName("CaseMaking");
    f.h.frames(1);
    EXPECT_EQ(f.h.scenes().activeName(), "Loading");
    f.h.seconds(2.8);
    EXPECT_EQ(f.h.scenes().activeName(), "Loading") << "the bar needs about 2.9 s";
    f.h.seconds(0.2);
    EXPECT_EQ(f.h.scenes().activeName(), "CaseMaking");
    // Gives the manager made by CaseMaking time to start, which is when it could have taken over
    // from the first.
    f.h.frames(2);
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_EQ(GameManager::Instance->Count, 3);
    EXPECT_EQ(GameManager::Instance->SceneName, "CaseMaking");
}

TEST(Flow, AFullBarAsksAtOnceAndABadTargetReachesTheMainMenu) {
    Flow f;
    f.loadingStartFill = 1;
    f.h.load("MainMenu");
    // Sets the target on the manager directly, without GotoScene, so only the Loading scene's side
    // is exercised.
    GameManager::Instance->SceneName = "CaseMaking";
    f.h.load("Loading");
    f.h.frames(1);
    EXPECT_EQ(f.h.scenes().activeName(), "CaseMaking");

    // An empty name, one that is not registered, and the Loading scene itself, which would
    // otherwise go on loading itself. The bar still starts full, so two frames are enough.
    for (const char* bad : {"", "Nowhere", "Loading"}) {
        LogCapture log;
        GameManager::Instance->SceneName = bad;
        f.h.load("Loading");
        f.h.frames(2);
        EXPECT_EQ(f.h.scenes().activeName(), "MainMenu") << "target \"" << bad << "\"";
        // The quotes are part of the search: without them the empty name would be found in any
        // text.
        EXPECT_TRUE(log.contains("\"" + std::string(bad) + "\"")) << bad;
    }
}

} // namespace
} // namespace pp
