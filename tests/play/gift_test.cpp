#include "app/app.h"
#include "casemaking/case_making.h"
#include "casemaking/case_scene_manager.h"
#include "casemaking/pouch.h"
#include "content/scenes.h"
#include "economy/unlock_items.h"
#include "platform/headless/harness.h"
#include "platform/local_ad_network.h"
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"
#include "shell/game_manager.h"
#include "shell/menu_scenes.h"
#include "shell/saved_keys.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pp {
namespace {

// The real game from its splash, so the ad controller is there, with a standing clock.
struct Game {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    // On the memory store, or on the saved store in dir (a program started on it).
    explicit Game(const std::filesystem::path& dir = {}) {
        if (!dir.empty()) h.engine().setPrefs(std::make_unique<SqlitePrefs>(dir));
        h.standClock(Moment{1772355600}); // 2026-03-01 09:00:00 UTC
        SavedKeys::Val.write(prefs(), 1);
        auto& ads = dynamic_cast<LocalAdNetwork&>(h.engine().ads());
        ads.fillDelay = 0.1;
        ads.rewardedSeconds = 1;
    }
    Prefs& prefs() { return h.engine().prefs(); }
    void toMenu(bool fromSplash = true) {
        h.load(fromSplash ? firstScene : "MainMenu");
        h.seconds(fromSplash ? 6.5 : 0.1);
        ASSERT_EQ(h.scenes().activeName(), "MainMenu");
    }
    void toCaseChoice() {
        MenuScenes::instance->ChangeMenu(2);
        h.frames(2);
    }
    bool covered(int shape) {
        Object* lock = h.find("Canvas/CaseSelection/Card/Case" + std::to_string(shape) + "/Lock");
        return lock && lock->shownInHierarchy();
    }
    // Skips to the end of the line: the made case waits for its press.
    void toMadeCase() {
        h.seconds(1);
        h.find("Making")->setShown(false);
        h.find("Pressing")->setShown(true);
        CaseMaking::Instance->i = PressStep::MadeCase;
        CaseMaking::Instance->CaseMakeNext();
        h.seconds(0.7);
    }
    // The whole making line by hand, from the break that entering it shows.
    void playLine() {
        h.seconds(3.2);
        ASSERT_TRUE(h.find("AdScreen") && h.find("AdScreen")->shownInHierarchy()) << "the interstitial";
        h.seconds(3.2);
        ASSERT_TRUE(h.tap("AdScreen/Card/Close"));
        h.seconds(0.3);
        ASSERT_TRUE(h.tap("Bowl"));
        for (double t = 0; t < 12 && CaseSceneManager::instance->i != OvenStep::DoorForPieces; t += 0.1)
            h.seconds(0.1);
        h.seconds(2.2);
        ASSERT_TRUE(h.tap("Door"));
        ASSERT_TRUE(h.drag("Pot", "Oven"));
        ASSERT_TRUE(h.tap("Door"));
        ASSERT_TRUE(h.tap("OvenButton"));
        for (double t = 0; t < 12 && CaseSceneManager::instance->i != OvenStep::DoorHeatDone; t += 0.1)
            h.seconds(0.1);
        ASSERT_TRUE(h.tap("Door"));
        ASSERT_TRUE(h.drag("Pot", "DropPot"));
        ASSERT_TRUE(h.tap("Door"));
        h.seconds(4.2);
        ASSERT_TRUE(h.tap("LiquidPot"));
        h.seconds(2.6);
        ASSERT_TRUE(h.tap("Head"));
        h.seconds(12);
        ASSERT_TRUE(h.tap("Head"));
        h.seconds(0.7);
        ASSERT_EQ(CaseMaking::Instance->i, PressStep::MadeCase);
    }
    std::string scene() { return h.scenes().activeName(); }
    // Watches the rewarded ad to its end, or closes it at once.
    void watchAd(bool toTheEnd = true) {
        h.seconds(0.1);
        ASSERT_TRUE(h.find("AdScreen") && h.find("AdScreen")->shownInHierarchy()) << "the ad is up";
        if (toTheEnd) h.seconds(1.2);
        ASSERT_TRUE(h.tap("AdScreen/Card/Close"));
        h.seconds(0.2);
    }
};

TEST(UnlockPlay, SavedValuesOpenTheShapeWithoutAnAd) {
    struct Case {
        int saved;
        bool cover;
    } cases[] = {{1, false}, {2, true}};
    for (Case c : cases) {
        SCOPED_TRACE(c.saved);
        Game g;
        SavedKeys::Unlock_Item(2).write(g.prefs(), c.saved);
        g.toMenu(false);
        g.toCaseChoice();
        EXPECT_EQ(g.covered(2), c.cover);
        EXPECT_TRUE(g.covered(1));
        ASSERT_TRUE(g.h.tap("Case2"));
        EXPECT_FALSE(g.covered(2));
        EXPECT_EQ(GameManager::Instance->CaseSelect, 2);
        g.h.frames(1);
        EXPECT_EQ(g.scene(), "Loading");
    }
}

TEST(UnlockPlay, WithoutAWatchedAdALockedShapeOnlyClicks) {
    {
        Game g; // no ad controller: the menu entered straight
        g.toMenu(false);
        g.toCaseChoice();
        ASSERT_TRUE(g.h.tap("Case3"));
        g.h.seconds(2);
        EXPECT_TRUE(g.covered(3));
        EXPECT_EQ(g.scene(), "MainMenu");
    }
    {
        Game g; // an ad closed before its end pays nothing
        g.toMenu();
        g.toCaseChoice();
        ASSERT_TRUE(g.h.tap("Case3"));
        g.watchAd(false);
        EXPECT_TRUE(g.covered(3));
        EXPECT_EQ(g.scene(), "MainMenu");
    }
}

// Two locked shapes: the ad watched for the second opens the second, for this visit only.
TEST(UnlockPlay, AnAdOpensTheShapePressedForThisVisitOnly) {
    Game g;
    g.toMenu();
    g.toCaseChoice();
    ASSERT_TRUE(g.h.tap("Case1"));
    g.watchAd(false); // changed their mind
    g.h.seconds(0.5);
    ASSERT_TRUE(g.h.tap("Case4"));
    g.watchAd();
    EXPECT_EQ(GameManager::Instance->CaseSelect, 4);
    EXPECT_EQ(GameManager::Instance->AdOpenedItem, 4);
    EXPECT_EQ(SavedKeys::Unlock_Item(4).read(g.prefs()), 0) << "nothing saved";
    g.h.seconds(3.5);
    ASSERT_EQ(g.scene(), "CaseMaking");
    // Back in the menu without making it: locked again.
    g.h.load("MainMenu");
    g.h.frames(1);
    g.toCaseChoice();
    EXPECT_TRUE(g.covered(4));
    EXPECT_TRUE(g.covered(1));
    EXPECT_EQ(GameManager::Instance->AdOpenedItem, 0);
}

TEST(UnlockPlay, AFreshPlayerClaimsTwoDaysOpensHeartByAnAdAndKeepsIt) {
    test::TempFolder store("pp-gift");
    {
        Game g(store.path);
        g.toMenu();
        EXPECT_TRUE(g.h.find("RewardReady")->shownInHierarchy()) << "Reward ready!";
        ASSERT_TRUE(g.h.tap("DailyReward"));
        g.h.seconds(0.5);
        ASSERT_TRUE(g.h.tap("Canvas/DailyGift/Body/Claim"));
        EXPECT_EQ(SavedKeys::CoinCounter.read(g.prefs()), 100);
        g.h.advanceClock(25 * 3600);
        g.h.seconds(1.1);
        ASSERT_TRUE(g.h.tap("Canvas/DailyGift/Body/Claim"));
        EXPECT_EQ(SavedKeys::CoinCounter.read(g.prefs()), 250);
        ASSERT_TRUE(g.h.tap("Canvas/DailyGift/Body/Close"));
        g.h.seconds(0.5);
        g.toCaseChoice();
        ASSERT_TRUE(g.h.tap("Case1"));
        g.watchAd();
        g.h.seconds(3.5);
        ASSERT_EQ(g.scene(), "CaseMaking");
        EXPECT_EQ(GameManager::Instance->AdOpenedItem, 1);
        ASSERT_NO_FATAL_FAILURE(g.playLine());
        ASSERT_TRUE(g.h.tap("CaseMake"));
        Pouch* made = g.h.get<Pouch>("CaseMake");
        made->ButtonClick(); // a second press keeps nothing twice
        EXPECT_EQ(SavedKeys::Unlock_Item(1).read(g.prefs()), 1);
        EXPECT_EQ(SavedKeys::ListLength.read(g.prefs()), 2);
        g.prefs().flush();
    }
    // The program started again on the same store.
    Game again(store.path);
    again.toMenu();
    again.toCaseChoice();
    EXPECT_FALSE(again.covered(1)) << "Heart is open for good";
    EXPECT_TRUE(again.covered(2));
    EXPECT_EQ(SavedKeys::P(1).read(again.prefs()), 1);
    EXPECT_EQ(SavedKeys::ListLength.read(again.prefs()), 2);
    EXPECT_EQ(SavedKeys::CoinCounter.read(again.prefs()), 250);
}

TEST(UnlockPlay, AQaScriptPlaysTheCalendarOverTwoDays) {
    test::TempFolder folder("pp-gift");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--now", "2026-03-01T09:00:00Z",
                      "--script", PP_TEST_DATA "/daily_gift.pps"}),
              0);
}

} // namespace
} // namespace pp
