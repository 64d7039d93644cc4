/*
 * Plays the game without a screen, in two ways. The first tests build a harness over the
 * registered scenes, tap objects by name or path and let simulated time pass before looking at the
 * result. The others call runApp with command-line arguments, usually a script, against a
 * temporary data folder, and take exit code 0 as success. Where the saved game matters, a test
 * prepares the store before the run and reads it again afterwards, so the store must be closed in
 * between.
 */
#include "ads/ad_calls.h"
#include "app/app.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/sqlite_prefs.h"
#include "play/shop_steps.h"
#include "shell/game_manager.h"
#include "shell/saved_keys.h"
#include "shell/sound_manager.h"
#include "support/class_refs.h"
#include "support/file_size_cap.h"
#include "support/read_only.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace pp {
namespace {

// The real scenes, driven as a player would.
struct Game {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    // Members are destroyed in reverse order, so the harness and its scenes go before refs does.
    Harness h{registerScenes};
    Game() {
        // Written before the first scene loads, so whatever reads the key while the scene is being
        // built already finds it. The 3 is the same number as in the Case3 that the first test
        // taps.
        SavedKeys::Unlock_Item(3).write(h.engine().prefs(), 1); // the Star shape is open
        h.load(firstScene);
    }
};

TEST(Play, TheSplashOpensTheMainMenuAndAChosenCaseGoesThroughLoading) {
    Game g;
    // No tap is made here: the splash has to move on to the menu by itself within this time.
    g.h.seconds(6.2);
    ASSERT_EQ(g.h.scenes().activeName(), "MainMenu");
    EXPECT_TRUE(SoundManager::Instance->music()->isPlaying());
    ASSERT_TRUE(g.h.tap("Canvas/InfoPopup/Body/Ok"));
    g.h.seconds(0.3);
    for (const char* control : {"Canvas/Home/Play", "SimpleMode"})
        ASSERT_TRUE(g.h.tap(control)) << control;
    test::acceptTheOrder(g.h);
    ASSERT_TRUE(g.h.tap("Case3"));
    // The choice is recorded by the tap itself, before another frame runs, while the change to the
    // Loading scene is only looked for one frame later.
    EXPECT_EQ(GameManager::Instance->CaseSelect, 3);
    g.h.frames(1);
    EXPECT_EQ(g.h.scenes().activeName(), "Loading");
    g.h.seconds(3);
    EXPECT_EQ(g.h.scenes().activeName(), "CaseMaking");
    // The menu is entered a second time so that a kept object created again on entry would show up
    // as a count of 2 below.
    ASSERT_TRUE(g.h.load("MainMenu"));
    g.h.frames(1);
    EXPECT_EQ(g.h.scenes().activeName(), "MainMenu");
    int managers = 0, players = 0, orders = 0;
    // The kept roots are the objects that outlive a scene change; each comparison adds 1 for a
    // matching name and 0 otherwise.
    for (const Object* o : g.h.scenes().kept().roots()) {
        managers += o->name == "GameManager";
        players += o->name == "SoundManager";
        orders += o->name == "Order_Values";
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(players, 1);
    EXPECT_EQ(orders, 1);
    EXPECT_NE(AdCalls::instance, nullptr) << "the advertising object lives on from the splash";
}

// The workshop's back control asks first: staying keeps the workshop, leaving goes home at once.
TEST(Play, BothWorkshopsLeadBackToTheMainMenuWhenThePlayerSaysSo) {
    for (const char* name : {"SimpleMode", "MultiMode"}) {
        // A new game for each workshop, so the second pass does not start from the scene the first
        // one ended in.
        Game g;
        g.h.load(name);
        g.h.seconds(1); // the fade in
        ASSERT_TRUE(g.h.tap("Back")) << name;
        g.h.seconds(0.5);
        ASSERT_TRUE(g.h.tap("Stay")) << name;
        g.h.seconds(0.5);
        EXPECT_FALSE(g.h.find("LeavePopup")->shownSelf()) << name;
        // Asking again after Stay shows that the popup can be reopened once it has been closed.
        ASSERT_TRUE(g.h.tap("Back")) << name;
        g.h.seconds(0.5);
        ASSERT_TRUE(g.h.tap("Leave")) << name;
        g.h.frames(1);
        EXPECT_EQ(g.h.scenes().activeName(), "MainMenu") << name;
    }
}

TEST(Play, AScriptedPlayerLeavesTheMakingLineThroughItsPausePopup) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/line_pause_home.pps"}),
              0);
}

TEST(Play, AReturningPlayerPreparedInTheStoreMeetsNoFirstRunNote) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/returning_player.pps"}),
              0);
}

TEST(Play, AScriptedRewardLandsItsCoinsOnAFewVoices) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--scene", "Gallery", "--script",
                      PP_TEST_DATA "/coin_shower.pps"}),
              0);
}

// The gallery's controls, its settings panel and its reward card stay clear of the banner, on a 9:16,
// a taller and a wider window.
TEST(Play, AScriptedTesterReachesEveryGalleryControlWithTheBannerUp) {
    // Width over height is 0.5625 for the first (9:16), 0.45 for the second and 0.75 for the
    // third. Each window gets its own data folder, so nothing saved in one run carries into the
    // next.
    for (const char* window : {"1080x1920", "1080x2400", "1440x1920"}) {
        test::TempFolder folder("pp-play");
        EXPECT_EQ(runApp({"--headless", "--window", window, "--data-dir", folder.path.string(), "--script",
                          PP_TEST_DATA "/gallery_with_banner.pps"}),
                  0)
            << window;
    }
}

TEST(Play, AScriptedFirstLaunchSavesTheSoundSwitches) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/start_to_menu.pps"}),
              0);
}

// runApp is called once, so the restart has to take place within the script.
TEST(Play, ARestartedGameKeepsWhatThePlayerDid) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/restart_keeps_progress.pps"}),
              0);
}

TEST(Play, TheStressBenchRunsItsScriptAndPrintsItsFigures) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--scene", "Stress", "--sprites",
                      "40", "--turning", "--script", PP_TEST_DATA "/stress.pps"}),
              0);
    ::testing::internal::CaptureStdout();
    // This run has no script and is given 12 frames instead; only its output is captured, as the
    // scripted run above ended before the capture began.
    int code = runApp({"--headless", "--data-dir", folder.path.string(), "--scene", "Stress", "--sprites",
                       "40", "--turning", "--window", "270x480", "--frames", "12", "--frame-stats"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(out.rfind("scene Stress ready at ", 0), 0u) << out;
    // The leading newline ties each figure to the start of a line, and the trailing one after 12
    // keeps a count such as 120 from matching.
    for (const char* line : {"\nframes 12\n", "\nupdate ", "\ndraw list ", "\nrender ", "\npeak RSS "})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
}

// A measured script draws every frame it plays; with a budget smaller than any screen the menu's
// and the line's pictures are released and decoded again as the player goes back and forth.
TEST(Play, AScriptPlayedUnderATinyTextureBudgetReleasesPicturesAndEndsWell) {
    test::TempFolder folder("pp-play");
    ::testing::internal::CaptureStdout();
    int code =
        runApp({"--headless", "--data-dir", folder.path.string(), "--window", "270x480", "--frame-stats",
                "--texture-budget", "1", "--script", PP_TEST_DATA "/line_pause_home.pps"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("scene CaseMaking ready at "), std::string::npos) << out;
    size_t frames = out.find("\nframes "), textures = out.find("textures peak ");
    ASSERT_NE(frames, std::string::npos) << out;
    // "\nframes " is 8 characters long, so the number starts at frames + 8, and stol stops at the
    // first character that is not a digit. The assertion above must come first: npos + 8 would
    // wrap round to 7.
    EXPECT_GT(std::stol(out.substr(frames + 8)), 1000); // the script's frames, each drawn
    ASSERT_NE(textures, std::string::npos) << out;
    // Cuts out the one line; if no newline follows, the length is larger than what remains and
    // substr takes the rest.
    std::string line = out.substr(textures, out.find('\n', textures) - textures);
    EXPECT_NE(line.find("of a 1 MB budget"), std::string::npos) << line;
    // The comma and space matter: ", 10 released" does not contain ", 0 released", so only a count
    // of exactly zero fails.
    EXPECT_EQ(line.find(", 0 released"), std::string::npos) << line;
}

// A saved game in trouble is said to the player, and nothing of it is lost.
TEST(Play, AScriptedPlayerIsToldTheirSavedGameCouldNotBeReadAndItIsKept) {
    test::TempFolder folder;
    // 5014 bytes that do not begin with the header of an SQLite database, so the file cannot be
    // opened as one.
    const std::string damaged = std::string(5000, '\x9c') + "not a database";
    // The unnamed stream closes at the end of the statement, so the bytes are on file before the
    // game starts.
    std::ofstream(folder.path / "prefs.sqlite3") << damaged;
    LogCapture log;
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/damaged_store.pps"}),
              0);
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
        // Only the start of the name is compared, as the rest of it is not fixed here.
        if (e.path().filename().string().rfind("prefs.sqlite3.broken-", 0) != 0) continue;
        ++copies;
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    }
    // Exactly one copy, equal byte for byte to the damaged file: none would mean the data was
    // lost, two that it was set aside twice.
    EXPECT_EQ(copies, 1);
}

TEST(Play, AScriptedPlayerSeesABalanceSavedAsTextAndKeepsItUntilAGain) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--now", "2026-03-01T09:00:00Z",
                      "--script", PP_TEST_DATA "/kept_balance.pps"}),
              0);
}

// Played from a saved game that cannot be written, in a read-only folder and in a writable one.
TEST(Play, AScriptedPlayerPlaysFromAReadOnlySavedGameAndItStaysAsItWas) {
    for (bool folderToo : {false, true}) {
        SCOPED_TRACE(folderToo ? "in a read-only folder" : "in a writable folder");
        test::TempFolder folder;
        {
            // The inner block closes this store before the file is made read-only.
            SqlitePrefs store(folder.path);
            store.setInt("CoinCounter", 500);
            store.setInt("Val", 1);
            store.setInt("Sound", 1);
        }
        // Declared outside the block because the log capture ends with it, while the count is
        // checked after the lock is gone.
        std::vector<std::string> warnings;
        {
            test::ReadOnly locked(folder.path / "prefs.sqlite3", folderToo);
            // Some processes can write whatever the permissions say, and then the test would prove
            // nothing. The skip returns from the whole test, so the remaining pass is not run
            // either.
            if (!locked.holds()) GTEST_SKIP() << "files cannot be made read-only for this process";
            LogCapture log;
            EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                              PP_TEST_DATA "/read_only_store.pps"}),
                      0);
            // Lines naming instance.lock are left out, so the count below covers only the other
            // warnings and errors.
            for (const auto& [level, line] : log.lines)
                if (level != LogLevel::Info && line.find("instance.lock") == std::string::npos)
                    warnings.push_back(line);
        }
        EXPECT_EQ(warnings.size(), 1u) << "one warning, not one a press";
        SqlitePrefs after(folder.path);
        // Both values are the ones stored before the run, read through a new connection, so they
        // show what is on disk and not what the game held in memory.
        EXPECT_EQ(after.getInt("Sound", 0), 1);
        EXPECT_EQ(after.getInt("CoinCounter", 0), 500);
    }
}

TEST(Play, AScriptedPlayerIsToldProgressCannotBeSavedOnAFullDisk) {
    test::TempFolder folder;
    // The temporary store closes at the end of this statement, before the size cap comes into
    // force.
    SqlitePrefs(folder.path).setInt("CoinCounter", 30);
    {
        // The cap lasts only for this block, so the balance below is read back without it.
        test::FileSizeCap full;
        LogCapture log;
        EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                          PP_TEST_DATA "/unsaved_progress.pps"}),
                  0);
    }
    EXPECT_EQ(SqlitePrefs(folder.path).getInt("CoinCounter", 0), 30) << "the store was left as it was";
}

TEST(Play, AReturningPlayersSoundChoicesStayOnDiskAndEachFlipReachesIt) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/sound_choice_kept.pps"}),
              0);
}

} // namespace
} // namespace pp
