// Contests as a player meets them: the locked card and its video, the bid panel's stepping and
// stake, the rival draw, and a whole contest from the bid to the prize, then a shop visit after it.
#include "app/app.h"
#include "casemaking/case_make_scenes.h"
#include "competition/bids_item.h"
#include "competition/spin.h"
#include "competition/timer.h"
#include "competition/win_popup.h"
#include "content/player_pictures.h"
#include "content/scenes.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/local_ad_network.h"
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"
#include "platform/ui_builder.h"
#include "play/shop_steps.h"
#include "shell/game_manager.h"
#include "shell/menu_scenes.h"
#include "shell/saved_keys.h"
#include "shell/toast.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"
#include "workshop/left_menu_level2.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace pp {
namespace {

// Plays contests through a headless harness: taps and direct menu calls drive the scenes, frames
// and seconds are stepped by hand, and saved keys, shown texts and object visibility are checked
// after each step. The shared fixture seeds the preferences, loads the main menu and offers
// helpers for reading state and walking the longer stretches; tests that need another store or
// scene set build their own harness. A full contest runs from bid panel to draw, case choice,
// making line, workshop and result popup, with stake and rival kept in the preferences. Class-wide
// instance pointers are shared state too, so tests that build a harness clear them first.
const std::string menu = "Canvas/Workshop/LeftMenuLevel2/";
const std::string scroll = "Canvas/Workshop/UI/BottomMenu/Scroll/";

// The real main menu entered straight, the profile done, contests open unless a test says.
struct Contest {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    // The keys are written before the load, so the menu already finds them when it starts. An
    // empty lock writes no key at all, which is a different case from a saved 0.
    explicit Contest(int coins = 1000, std::optional<int> lock = 5) {
        SavedKeys::Val.write(prefs(), 1);
        SavedKeys::CoinCounter.write(prefs(), coins);
        if (lock) SavedKeys::multiplayerLock.write(prefs(), *lock);
        h.load("MainMenu");
        h.frames(1);
    }
    Prefs& prefs() { return h.engine().prefs(); }
    int saved() { return SavedKeys::CoinCounter.read(prefs()); }
    // A path that finds no object counts as not shown, so a false result covers both a hidden
    // object and an absent one.
    bool shown(const std::string& path) {
        Object* o = h.find(path);
        return o && o->shownInHierarchy();
    }
    // When the lookup fails, the harness's error comes back in parentheses, so a failed comparison
    // prints why the text was not found instead of crashing on null.
    std::string text(const std::string& path) {
        auto* t = h.get<Text>(path);
        return t ? t->text : "(" + h.lastError() + ")";
    }
    // Counts every click since the harness was built, so callers take a count before an action and
    // compare the difference.
    int clicks() {
        int n = 0;
        for (const auto& p : static_cast<HeadlessMixer&>(h.engine().audio()).played)
            n += p.clip == "sfx_click" ? 1 : 0;
        return n;
    }
    // Opens station button b and goes back; the paint, gradient, glitter and pattern stations
    // count at their first choice.
    void station(int b) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(h.tap(menu + "Button[" + std::to_string(b) + "]")) << h.lastError();
        h.seconds(0.8);
        // Indexed by b - 3, so station 6 takes entry 3, the glitter button. The null entry stands
        // for station 3, which needs no choice, and the range check below keeps it from being
        // added to a string.
        const char* choice[] = {nullptr, "ColorPaint/Button[2]", "GradientColors/Button[1]",
                                "Glitter/Button[0]", "Patterns/Button[2]"};
        if (b >= 4 && b <= 7) {
            ASSERT_TRUE(h.tap(scroll + choice[b - 3])) << h.lastError();
            h.seconds(0.7);
        }
        ASSERT_TRUE(h.tap("BackButton"));
        h.seconds(0.8);
    }
    // From the case choice through the making line (its last step taken at once) to the workshop.
    void throughTheLine(const char* workshop) {
        // Needs the case choice to be on screen already. The argument is the scene expected after
        // the line, which is how a caller tells a contest from a shop visit.
        ASSERT_TRUE(h.tap("Case0"));
        h.seconds(3.2);
        ASSERT_EQ(h.scenes().activeName(), "CaseMaking");
        CaseMakeScenes::instance->NextMenu();
        h.seconds(1.2);
        ASSERT_EQ(h.scenes().activeName(), workshop);
        h.seconds(1); // the workshop fades in
    }
};

TEST(ContestPlay, AWholeContestFromTheBidToThePrizeThenAShopVisit) {
    Contest c;
    ASSERT_TRUE(c.h.tap("Canvas/Home/Play"));
    ASSERT_TRUE(c.h.tap("MultiMode"));
    ASSERT_TRUE(c.shown("BidsItem"));
    c.h.frames(1);
    // The panel opens on 100 and one step up gives 250, so the 1000 coins drop to 750 on Play.
    ASSERT_TRUE(c.h.tap("Canvas/BidsItem/Card/Add"));
    EXPECT_EQ(c.text("amount_text"), "250");
    ASSERT_TRUE(c.h.tap("Canvas/BidsItem/Card/Play"));
    EXPECT_EQ(c.saved(), 750) << "the stake is taken at once";
    EXPECT_EQ(SavedKeys::bid_Amount.read(c.prefs()), 250);
    EXPECT_TRUE(c.shown("Spin"));

    // The draw: saved at 1.5 s, the case choice at 5.5 s.
    c.h.seconds(1.6);
    const int pic = SavedKeys::RandomPic.read(c.prefs()), flag = SavedKeys::RandomFlag.read(c.prefs());
    EXPECT_TRUE(pic >= 0 && pic <= 10) << pic;
    EXPECT_TRUE(flag >= 0 && flag <= 17) << flag;
    EXPECT_FALSE(SavedKeys::RandomName.read(c.prefs()).empty());
    // 1.6 s and 3.8 s make 5.4 s, just short of the case choice; the next 0.2 s passes 5.5 s. The
    // pair of checks pins the moment from both sides.
    c.h.seconds(3.8);
    EXPECT_FALSE(c.shown("CaseSelection"));
    c.h.seconds(0.2);
    ASSERT_TRUE(c.shown("CaseSelection"));

    ASSERT_NO_FATAL_FAILURE(c.throughTheLine("MultiMode"));
    EXPECT_EQ(c.text("Canvas/Workshop/UI/TimerObj/Time"), "02:59");
    // Straight to the decoration phase: five stations.
    LeftMenuLevel2::Instance->CurrentButton = 3;
    LeftMenuLevel2::Instance->EnableButton();
    c.h.seconds(0.5);
    for (int b : {3, 4, 5, 6, 7})
        ASSERT_NO_FATAL_FAILURE(c.station(b));
    // Each of the five stations counted once, and this count is what decides the result below.
    EXPECT_EQ(GameManager::Instance->Count, 5);
    ASSERT_TRUE(c.h.tap(menu + "DoneButton"));
    EXPECT_TRUE(c.shown("VS_Popup"));

    // Five stations always win; the prize is in the wallet the frame the win popup opens.
    c.h.seconds(9.9);
    EXPECT_FALSE(c.shown("WinPopup"));
    EXPECT_EQ(c.saved(), 750);
    // Steps single frames so that the balance is read on the very frame the popup first shows; a
    // longer step could hide a late credit. The prize is the pot of both stakes: 750 + 2 * 250 =
    // 1250. The limit of 30 frames makes a popup that never comes fail instead of hanging.
    for (int i = 0; i < 30 && !c.shown("WinPopup"); ++i) {
        c.h.frames(1);
        if (c.shown("WinPopup")) {
            EXPECT_EQ(c.saved(), 1250) << "credited as it opens";
        }
    }
    ASSERT_TRUE(c.shown("WinPopup"));
    c.h.seconds(0.4);
    ASSERT_TRUE(c.h.tap("Canvas/Workshop/Overlay/WinPopup/Body/MainMenu")) << c.h.lastError();
    c.h.seconds(3.5);
    ASSERT_EQ(c.h.scenes().activeName(), "MainMenu");
    EXPECT_EQ(c.saved(), 1250) << "leaving during the count keeps the prize";
    // The game manager outlives the contest scene, so its finished flag and station count have to
    // be back at their start before the next visit.
    EXPECT_FALSE(GameManager::Instance->Done);
    EXPECT_EQ(GameManager::Instance->Count, 0);

    // The shop after a contest is the shop.
    ASSERT_TRUE(c.h.tap("Canvas/Home/Play"));
    ASSERT_TRUE(c.h.tap("SimpleMode"));
    ASSERT_NO_FATAL_FAILURE(test::acceptTheOrder(c.h));
    // Arriving in SimpleMode shows that the contest played before did not leave its mode behind.
    ASSERT_NO_FATAL_FAILURE(c.throughTheLine("SimpleMode"));
}

// One station used: the rival always wins. The stake stays lost, and Play again opens the bid
// panel on its first bid.
TEST(ContestPlay, ALostContestPaysNothingAndPlayAgainOpensTheBidPanel) {
    Contest c(400);
    // The workshop is loaded directly, so no bid panel takes the stake: the bid is written by hand
    // and the wallet stays at 400. Any payout would therefore show as a balance other than 400.
    SavedKeys::bid_Amount.write(c.prefs(), 250);
    c.h.load("MultiMode");
    c.h.frames(1);
    // Stands in for playing one station, since the result depends on this count.
    GameManager::Instance->Count = 1;
    ASSERT_TRUE(Timer::Instance->Done());
    c.h.seconds(9.1);
    ASSERT_TRUE(c.shown("LosePopup"));
    EXPECT_FALSE(c.shown("WinPopup"));
    c.h.seconds(4); // 1 s, 126 ticks a frame each, 0.5 s
    EXPECT_EQ(c.text("Canvas/Workshop/Overlay/LosePopup/Body/Pot/Center"), "500")
        << "the rival takes the pot";
    EXPECT_EQ(c.saved(), 400);
    ASSERT_TRUE(c.h.tap("Canvas/Workshop/Overlay/LosePopup/Body/PlayAgain"));
    c.h.seconds(3.5);
    ASSERT_EQ(c.h.scenes().activeName(), "MainMenu");
    EXPECT_TRUE(c.shown("BidsItem"));
    // The saved bid is still 250, yet the panel shows 100: it opens on the first of its list, not
    // on the last stake.
    EXPECT_EQ(c.text("amount_text"), "100");
    EXPECT_FALSE(GameManager::Instance->Done);
    EXPECT_EQ(c.saved(), 400);
}

TEST(ContestPlay, BidsStepBothWaysAroundAndOnlyWhatTheWalletHoldsIsStaked) {
    Contest c(250);
    auto* bids = c.h.get<BidsItem>("BidsItem");
    ASSERT_TRUE(bids);
    // Set before the panel is opened, so the steps below run over a known list of three.
    bids->bid_Amounts = {100, 250, 500};
    // 77 is not in the list, so finding it later proves that a refused Play wrote no bid.
    SavedKeys::bid_Amount.write(c.prefs(), 77);
    int clicks = c.clicks();
    MenuScenes::instance->ChangeMenu(5);
    c.h.frames(1);
    EXPECT_EQ(c.text("amount_text"), "100") << "it opens on the first";
    EXPECT_EQ(c.clicks() - clicks, 1);
    struct Step {
        const char* arrow;
        const char* shows;
        int clicks;
    };
    // The walk covers both wraps: 100, 250, 500, then up past the end to 100, down past the start
    // to 500, 250, and 500 again. It ends on 500 on purpose, as the refusal below needs a bid
    // above the balance.
    for (Step s : {Step{"Add", "250", 1}, Step{"Add", "500", 1}, Step{"Add", "100", 2},
                   Step{"Minus", "500", 2}, Step{"Minus", "250", 1}, Step{"Add", "500", 1}}) {
        SCOPED_TRACE(std::string(s.arrow) + " to " + s.shows);
        // Taken anew for each step, so the difference belongs to this one press.
        clicks = c.clicks();
        ASSERT_TRUE(c.h.tap(std::string("Canvas/BidsItem/Card/") + s.arrow));
        EXPECT_EQ(c.text("amount_text"), s.shows);
        EXPECT_EQ(bids->current_bidAmount, std::stoi(s.shows));
        EXPECT_EQ(c.clicks() - clicks, s.clicks) << "a wrap clicks twice";
    }
    // 500 is more than the 250 held: refused, nothing spent or saved.
    ASSERT_TRUE(c.h.tap("Canvas/BidsItem/Card/Play"));
    c.h.frames(1);
    EXPECT_EQ(c.saved(), 250);
    EXPECT_EQ(SavedKeys::bid_Amount.read(c.prefs()), 77);
    EXPECT_TRUE(c.shown("BidsItem"));
    EXPECT_EQ(Toast::Instance->Message->text, BidsItem::moreCoinsNote);
    // 250 is all of it.
    ASSERT_TRUE(c.h.tap("Canvas/BidsItem/Card/Minus"));
    ASSERT_TRUE(c.h.tap("Canvas/BidsItem/Card/Play"));
    EXPECT_EQ(c.saved(), 0);
    EXPECT_EQ(SavedKeys::bid_Amount.read(c.prefs()), 250);
    EXPECT_TRUE(c.shown("Spin"));

    // A new visit of the menu starts on the first bid again; a stake below the balance.
    SavedKeys::CoinCounter.write(c.prefs(), 1000);
    c.h.load("MainMenu");
    MenuScenes::instance->ChangeMenu(5);
    c.h.frames(1);
    EXPECT_EQ(c.text("amount_text"), "100");
    ASSERT_TRUE(c.h.tap("Canvas/BidsItem/Card/Play"));
    EXPECT_EQ(c.saved(), 900);
}

TEST(ContestPlay, ABidOfNothingIsLeftOutAndWithNoBidPlayIsRefused) {
    test::FreshClassRefs refs;
    // Declared before the harness, so it outlives the scene builder that holds it by reference.
    // The builder reads it at each load, which lets the test change the list between loads.
    std::vector<int> list;
    Harness h{[&](SceneManager& s) {
        s.registerScene("Bids", [&](Scene& scene) {
            Node canvas = Ui(scene).canvas("Canvas");
            auto* bids = canvas.child("BidsItem").add<BidsItem>();
            bids->amount_text = canvas.text("amount_text", "").get<Text>();
            bids->bid_Amounts = list;
        });
    }};
    list = {0, -5, 100};
    h.load("Bids");
    h.frames(1);
    auto* bids = h.get<BidsItem>("BidsItem");
    EXPECT_EQ(bids->bid_Amounts, std::vector<int>{100}) << "a stake of nothing, or one that pays, is dropped";
    EXPECT_EQ(bids->amount_text->text, "100");
    bids->add_Amount();
    EXPECT_EQ(bids->current_bidAmount, 100) << "one bid wraps onto itself";
    // The only entry is dropped, which leaves the list empty, so stepping either way must cope
    // with having no entry to land on.
    list = {0};
    h.load("Bids");
    h.frames(1);
    // Fetched again because the load has built the scene anew and the earlier pointer belongs to
    // the old one.
    bids = h.get<BidsItem>("BidsItem");
    bids->add_Amount();
    bids->minus_Amount();
    EXPECT_EQ(bids->current_bidAmount, 0) << "an empty list settles on no bid";
    EXPECT_FALSE(bids->PlayMultiMode());
}

TEST(ContestPlay, OnlyASavedFiveOpensContests) {
    // 4 and 6 sit on either side of 5, so a test for "at least 5" or "not 0" would fail here.
    for (std::optional<int> lock : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{4},
                                    std::optional<int>{6}, std::optional<int>{5}}) {
        SCOPED_TRACE(lock ? std::to_string(*lock) : "missing");
        Contest c(0, lock);
        MenuScenes::instance->ChangeMenu(1);
        c.h.frames(1);
        // An empty optional never equals 5, so the missing key is expected to be locked.
        const bool open = lock == 5;
        EXPECT_EQ(c.shown("Canvas/ModeSelection/Card/MultiMode"), open);
        EXPECT_EQ(c.shown("Canvas/ModeSelection/Card/MultiModeLock"), !open);
    }
}

TEST(ContestPlay, AVideoWatchedToItsEndUnlocksContestsForGood) {
    test::TempFolder folder("pp-contest");
    // Both runs use the same folder but a new harness: the first unlocks contests, the second only
    // checks that the unlock was read back from disk.
    for (int run = 0; run < 2; ++run) {
        test::FreshClassRefs refs;
        Harness h{registerScenes};
        // The store is swapped before any key is written, otherwise the writes would go to the
        // harness's default one.
        h.engine().setPrefs(std::make_unique<SqlitePrefs>(folder.path));
        SavedKeys::Val.write(h.engine().prefs(), 1);
        auto& ads = dynamic_cast<LocalAdNetwork&>(h.engine().ads());
        // Short times keep the ad well inside the frame limits of the loops below.
        ads.fillDelay = 0.1;
        ads.rewardedSeconds = 1;
        h.load(firstScene);
        h.seconds(6.5);
        ASSERT_EQ(h.scenes().activeName(), "MainMenu");
        MenuScenes::instance->ChangeMenu(1);
        h.frames(1);
        Object* card = h.find("Canvas/ModeSelection/Card/MultiMode");
        Object* lock = h.find("Canvas/ModeSelection/Card/MultiModeLock");
        if (run == 1) {
            EXPECT_TRUE(card->shownSelf()) << "kept after a restart";
            EXPECT_FALSE(lock->shownSelf());
            break;
        }
        // Plays the locked card's video. With false it presses the close control as soon as that
        // appears; with true it first waits until the reward is paid. Each wait has a frame limit,
        // so a stuck ad fails an assertion instead of looping forever.
        auto watch = [&](bool toTheEnd) {
            ASSERT_TRUE(h.tap("Canvas/ModeSelection/Card/MultiModeLock"));
            for (int i = 0; i < 60 && !ads.fullScreenUp(); ++i)
                h.frames(1);
            ASSERT_TRUE(ads.fullScreenUp());
            for (int i = 0; i < 600 && toTheEnd && !ads.rewardPaid(); ++i)
                h.frames(1);
            Object* close = nullptr;
            // The assignment inside the condition is intended: the loop ends on the first frame
            // that has a close control, and close stays null if none comes.
            for (int i = 0; i < 600 && !(close = ads.shownCloseControl()); ++i)
                h.frames(1);
            ASSERT_TRUE(close);
            ASSERT_TRUE(h.tap(close->path()));
            h.seconds(0.5);
        };
        ASSERT_NO_FATAL_FAILURE(watch(false));
        EXPECT_FALSE(h.engine().prefs().hasKey("multiplayerLock")) << "closed early: nothing changes";
        EXPECT_TRUE(lock->shownSelf());
        h.seconds(1);
        ASSERT_NO_FATAL_FAILURE(watch(true));
        EXPECT_EQ(SavedKeys::multiplayerLock.read(h.engine().prefs()), 5);
        EXPECT_TRUE(card->shownSelf());
        EXPECT_FALSE(lock->shownSelf());
        // Written out before this run's harness goes away, because the second run opens the same
        // folder.
        h.engine().prefs().flush();
    }
}

TEST(ContestPlay, TheDrawSavesTheRivalAtOneAndAHalfSecondsAndTheNameSettlesAtFourPointOne) {
    Contest c;
    SavedKeys::Picture.write(c.prefs(), 99); // out of range: the first picture
    // -1 lies outside the drawable 0 to 10, so it shows whether the draw has been saved yet.
    SavedKeys::RandomPic.write(c.prefs(), -1);
    MenuScenes::instance->ChangeMenu(3);
    c.h.frames(1);
    auto* spin = c.h.get<Spin>("Spin");
    // A lookup also finds hidden objects, so this proves the button does not exist, not merely
    // that it is out of sight.
    EXPECT_FALSE(c.h.find("Canvas/Spin/Back")) << "no way back once the stake is taken";
    EXPECT_FALSE(c.h.find("Canvas/BidsItem/Card/Rivals")) << "and no way in without one";
    EXPECT_EQ(spin->PlayerName->text, "User");
    EXPECT_EQ(spin->PlayerImg->sprite, playerPictures()[0]);
    EXPECT_EQ(SavedKeys::Picture.read(c.prefs()), 99) << "the key is kept";
    // Each event is checked shortly before and after: the draw at 1.4 and 1.55 s, the name at 4.05
    // and 4.15 s, the case choice at 5.45 and 5.55 s. Changing one wait shifts all the later ones.
    c.h.seconds(1.4);
    EXPECT_EQ(SavedKeys::RandomPic.read(c.prefs()), -1) << "not drawn yet";
    c.h.seconds(0.15);
    const int pic = SavedKeys::RandomPic.read(c.prefs());
    // Must stop the test on failure, since the value is used as an index next.
    ASSERT_TRUE(pic >= 0 && pic <= 10);
    EXPECT_EQ(spin->Pic->sprite, playerPictures()[static_cast<size_t>(pic)]);
    const std::string name = SavedKeys::RandomName.read(c.prefs());
    c.h.seconds(2.5); // 4.05 s: the names still run
    EXPECT_EQ(spin->Name->text, "Kabir") << "the last of the 26";
    c.h.seconds(0.1);
    EXPECT_EQ(spin->Name->text, name);
    c.h.seconds(1.3);
    EXPECT_FALSE(c.shown("CaseSelection"));
    c.h.seconds(0.1);
    EXPECT_TRUE(c.shown("CaseSelection"));
}

TEST(ContestPlay, EveryDrawReachesBothEndsAndNeverTheLastTwelveNames) {
    Contest c;
    auto* spin = c.h.get<Spin>("Spin");
    std::set<int> pics, flags;
    std::set<std::string> names;
    // Calls the draw directly, without its animation, so thousands are cheap. With 18 flags at
    // even odds, missing one in 3000 draws is practically impossible.
    for (int i = 0; i < 3000; ++i) {
        spin->Random_Player_Select();
        pics.insert(SavedKeys::RandomPic.read(c.prefs()));
        flags.insert(SavedKeys::RandomFlag.read(c.prefs()));
        names.insert(SavedKeys::RandomName.read(c.prefs()));
    }
    // Eleven different whole numbers with 0 as the lowest and 10 as the highest leave no gap
    // between them.
    EXPECT_EQ(pics.size(), 11u);
    EXPECT_EQ(*pics.begin(), 0);
    EXPECT_EQ(*pics.rbegin(), 10);
    EXPECT_EQ(flags.size(), 18u);
    EXPECT_EQ(*flags.rbegin(), 17);
    // These 14 are the 26 names less the twelve that are never drawn, so a change to the name list
    // or its range has to be matched here.
    EXPECT_EQ(names, (std::set<std::string>{"Jeter", "Wills", "Kabir", "Nasim", "Kyomi", "Azeez", "Rohan",
                                            "Machi", "Imara", "Laura", "Adila", "Nahal", "Murat", "Elena"}));
    for (const char* never : {"Queen", "Verne", "Athol"})
        EXPECT_FALSE(names.contains(never)) << never;
}

TEST(ContestPlay, AScriptedPlayerUnlocksContestsWithAVideo) {
    test::TempFolder folder("pp-contest");
    // Runs the whole app in this process and takes its exit code as the verdict. The new folder
    // keeps saved keys of other runs out.
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/contest_unlock.pps"}),
              0);
}

TEST(ContestPlay, AScriptedContestFromTheBidToThePrize) {
    test::TempFolder folder("pp-contest");
    // Starts at the menu instead of the app's usual first scene, with a fixed seed so that the
    // script meets the same random draws each time.
    EXPECT_EQ(runApp({"--headless", "--scene", "MainMenu", "--seed", "7", "--data-dir", folder.path.string(),
                      "--script", PP_TEST_DATA "/contest_match.pps"}),
              0);
}

} // namespace
} // namespace pp
