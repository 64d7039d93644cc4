/*
 * Drives the real main menu on the headless harness and checks which panel shows, what balance it
 * prints and which scene a choice leads to. A fixture writes the saved values, loads the scene and
 * runs a frame; the tests then tap objects by path, let time pass and read the outcome back.
 * Values and GameManager flags that decide how the menu opens are set before a load. The last test
 * runs the app on a script and looks only at its exit code.
 */
#include "app/app.h"
#include "content/scenes.h"
#include "economy/coin_anim.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/prefs.h"
#include "shell/game_manager.h"
#include "shell/menu_scenes.h"
#include "shell/saved_keys.h"
#include "shell/sound_manager.h"
#include "shell/toast.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <vector>

namespace pp {
namespace {

// The real main menu, entered straight (the splash is the flow test's), with the first-run
// note closed unless a test wants it.
struct Menu {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    explicit Menu(int coins = 0, bool profileDone = true) {
        SavedKeys::CoinCounter.write(h.engine().prefs(), coins);
        SavedKeys::Val.write(h.engine().prefs(), profileDone ? 1 : 0);
        h.load("MainMenu");
        h.frames(1);
    }
    // Reads the panel's own flag, not its parents'. The name must exist in the active scene, since
    // the found object is used unchecked.
    bool shown(const char* panel) { return h.scenes().active()->find(panel, true)->shownSelf(); }
    std::string text(const std::string& path) {
        auto* t = h.get<Text>(path);
        // A missing label yields the harness's error in brackets, so a failed comparison prints
        // the reason.
        return t ? t->text : "(" + h.lastError() + ")";
    }
};

const char* const panels[] = {"Home",          "ModeSelection", "CaseSelection", "Spin",
                              "CustomerScene", "BidsItem",      "Album"};

// Every panel is reachable by taps, shows the saved balance, and leads back the way it came (the
// rival draw is reached by a stake: the contest test's).
TEST(MainMenuPlay, EveryPanelIsReachableAndShowsTheBalance) {
    Menu m(1234);
    SavedKeys::multiplayerLock.write(m.h.engine().prefs(), 5);
    struct Step {
        const char* tap;
        const char* panel;
    };
    // Order matters: each tap starts from the panel the step before left open, so a failed tap
    // ends the test.
    const Step route[] = {{"Canvas/Home/Play", "ModeSelection"},
                          {"SimpleMode", "CustomerScene"},
                          {"Canvas/CustomerScene/Back", "ModeSelection"},
                          {"MultiMode", "BidsItem"},
                          {"Canvas/BidsItem/Back", "ModeSelection"},
                          {"Canvas/ModeSelection/Back", "Home"},
                          {"Canvas/Home/MyPouches", "Album"},
                          {"Canvas/Album/Back", "Home"}};
    for (const Step& s : route) {
        ASSERT_TRUE(m.h.tap(s.tap)) << s.tap << ": " << m.h.lastError();
        // Exactly one panel may show: after "MultiMode" BidsItem is true and the other six false.
        // Spin is no step's target, so it must stay hidden throughout.
        for (const char* p : panels)
            EXPECT_EQ(m.shown(p), std::string(p) == s.panel) << "after " << s.tap << ": " << p;
        EXPECT_EQ(m.text(std::string("Canvas/") + s.panel + "/CoinCounter/Count"), "1234") << s.panel;
    }
    std::vector<Object*>& counters = CoinAnim::Instance->Target;
    EXPECT_EQ(counters.size(), 8u) << "one counter on every panel and one on the daily gift";
}

TEST(MainMenuPlay, ACaseShapeIsChosenAndTheMakingLineOpensThroughLoading) {
    for (int shape : {0, 5}) {
        Menu m;
        // Shape 5 needs a saved unlock of 1 to open without an ad; shape 0 opens with nothing
        // saved for it.
        SavedKeys::Unlock_Item(5).write(m.h.engine().prefs(), 1);
        MenuScenes::instance->ChangeMenu(2);
        ASSERT_TRUE(m.h.tap("Case" + std::to_string(shape)));
        EXPECT_EQ(GameManager::Instance->CaseSelect, shape);
        m.h.frames(1);
        EXPECT_EQ(m.h.scenes().activeName(), "Loading");
        m.h.seconds(3);
        EXPECT_EQ(m.h.scenes().activeName(), "CaseMaking");
    }
}

TEST(MainMenuPlay, TheFirstRunNoteComesBackAtEveryEntryUntilTheProfileIsConfirmed) {
    Menu m(0, false);
    EXPECT_TRUE(m.shown("InfoPopup"));
    ASSERT_TRUE(m.h.tap("Canvas/InfoPopup/Body/Ok"));
    m.h.seconds(0.4);
    EXPECT_FALSE(m.shown("InfoPopup"));
    // Closing the note saves no confirmation: Val is still 0, so a new load shows it again.
    m.h.load("MainMenu");
    m.h.frames(1);
    EXPECT_TRUE(m.shown("InfoPopup"));
    SavedKeys::Val.write(m.h.engine().prefs(), 1);
    m.h.load("MainMenu");
    m.h.frames(1);
    EXPECT_FALSE(m.shown("InfoPopup"));
}

// Back from the shop the customer panel opens, after a contest the bid panel.
TEST(MainMenuPlay, AReturnOpensThePanelThePreviousSceneAskedFor) {
    Menu m;
    GameManager::Instance->CustomerScene = true;
    m.h.load("MainMenu");
    m.h.frames(1);
    EXPECT_TRUE(m.shown("CustomerScene"));
    EXPECT_FALSE(m.shown("Home"));
    // CustomerScene is not reset here, yet the bid panel must open on this load.
    GameManager::Instance->BidScene = true;
    m.h.load("MainMenu");
    m.h.frames(1);
    EXPECT_TRUE(m.shown("BidsItem"));
}

TEST(MainMenuPlay, AQaScriptWalksThePanels) {
    test::TempFolder folder("pp-menu");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/menu_panels.pps"}),
              0);
}

} // namespace
} // namespace pp
