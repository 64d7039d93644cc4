/*
 * Drives the daily gift through a headless scene whose clock stands still, and checks what a claim
 * pays, saves and shows. A test first writes the last claim time and the streak to the
 * preferences, then opens the scene, so the gift's state comes from the store as it would at a
 * real start. From there time passes only when a test advances the clock, which keeps the expected
 * countdown texts exact to the second. Results are read back from the same preferences and from
 * the scene's texts, button and badge.
 */
#include "economy/coin_anim.h"
#include "economy/daily_reward.h"
#include "economy/reward_pref.h"
#include "platform/culture.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/object_helpers.h"
#include "platform/ui_builder.h"
#include "shell/saved_keys.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace pp {
namespace {

constexpr std::int64_t hour = 3600;
const Moment start{1772355600}; // 2026-03-01 09:00:00 UTC

// The seven tiles of the game's calendar, with the status, the button and the badge; a wallet
// when asked for.
struct Calendar {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h;
    DailyReward* daily = nullptr;

    explicit Calendar(bool wallet = true) {
        // The flag is captured by value, so the builder stays valid when the scene is built after
        // this constructor has returned.
        h.scenes().registerScene("Gift", [wallet](Scene& scene) {
            Node canvas = Ui(scene).canvas("Canvas");
            auto* d = canvas.add<DailyReward>();
            // The saved streak is the index into this list: a streak of 3 pays the fourth entry,
            // 250 coins. The pouches sit at indexes 2 and 4, the third and fifth day.
            const RewardItem items[] = {{RewardType::Coins, {}, 100, ""}, {RewardType::Coins, {}, 150, ""},
                                        {RewardType::Pouch, {}, 1, ""},   {RewardType::Coins, {}, 250, ""},
                                        {RewardType::Pouch, {}, 1, ""},   {RewardType::Coins, {}, 400, ""},
                                        {RewardType::Coins, {}, 500, ""}};
            for (int i = 0; i < 7; ++i) {
                Node t = canvas.image("Tile" + std::to_string(i));
                auto* pref = t.add<RewardPref>();
                pref->DayText = t.text("Day", "").get<Text>();
                pref->RewardValue = t.text("Value", "").get<Text>();
                pref->Contentrewards = items[i];
                // Tiles must be appended in day order, because their position here is what the
                // streak selects.
                d->rewardPref.push_back(pref);
            }
            d->Status = canvas.text("Status", "").get<Text>();
            d->ClaimBtn = canvas.button("Claim");
            d->ClaimText = canvas.text("ClaimText", "").get<Text>();
            d->Indicate = canvas.child("Badge");
            d->PopupReward = canvas.child("Ready").hidden();
            // Without this branch the scene has no CoinAnim, so a claim has to reach the saved
            // balance without one.
            if (wallet) {
                Node counter = canvas.child("Counter").at(0, 800);
                counter.text("Count", "");
                Node layer = canvas.child("CoinAnim").stretch();
                auto* w = layer.add<CoinAnim>();
                w->CoinsPrefeb = [](Scene& sc, Object* parent) -> Object* {
                    return Ui(sc).wrap(parent).child("Coin");
                };
                w->Target = {counter};
            }
        });
        h.standClock(start);
    }
    Prefs& prefs() { return h.engine().prefs(); }
    // Call this after the store is prepared and before status() or any use of daily, which is null
    // until then.
    void open() {
        h.load("Gift");
        daily = h.find("Canvas")->get<DailyReward>();
    }
    int coins() { return SavedKeys::CoinCounter.read(prefs()); }
    int streak() { return SavedKeys::currentStreak.read(prefs()); }
    std::string status() { return daily->Status->text; }
    // Saves the time in the invariant culture's form, so the text doesn't depend on the machine's
    // locale. With 25 hours it writes 02/28/2026 08:00:00.
    void claimedAgo(std::int64_t seconds, int streakNow) {
        SavedKeys::lastClaimTime.write(prefs(), Culture::invariant().format(start + -seconds));
        SavedKeys::currentStreak.write(prefs(), streakNow);
    }
};

TEST(DailyReward, ACalendarOfClaimsPaysTheStreakTileAndMovesItOn) {
    struct Case {
        const char* what;
        // Both ends of the claim window are inclusive: exactly 24 h already pays, and exactly 48 h
        // still keeps the streak. One second more pays tile 0 and leaves a streak of 1.
        std::optional<std::int64_t> claimedAgo; // none: a fresh store
        int streak;
        bool pays;
        int coins; // gained by the claim
        int streakAfter;
        const char* status; // before the claim
        int pouchItem = 0;  // unlocked by the claim
    } cases[] = {
        {"a fresh store", std::nullopt, 0, true, 100, 1, "Reward"},
        {"23 h 59 min after a claim", 24 * hour - 60, 3, false, 0, 3, "00:01:00"},
        {"24 h after", 24 * hour, 3, true, 250, 4, "Reward"},
        {"48 h after", 48 * hour, 3, true, 250, 4, "Reward"},
        {"48 h and 1 s after: the streak starts again", 48 * hour + 1, 3, true, 100, 1, "Reward"},
        {"the seventh day", 25 * hour, 6, true, 500, 0, "Reward"},
        {"day 3: a pouch", 25 * hour, 2, true, 0, 3, "Reward", 1},
        {"day 5: a pouch", 25 * hour, 4, true, 0, 5, "Reward", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calendar cal;
        SavedKeys::CoinCounter.write(cal.prefs(), 1000);
        if (c.claimedAgo) cal.claimedAgo(*c.claimedAgo, c.streak);
        cal.open();
        EXPECT_EQ(cal.status(), c.status);
        EXPECT_EQ(cal.daily->canClaimReward, c.pays);
        EXPECT_EQ(buttonInteractable(cal.daily->ClaimBtn), c.pays);
        EXPECT_EQ(cal.daily->Indicate->shownSelf(), c.pays);
        const int before = cal.streak();
        // Called even in the row where the button is disabled, so the method itself has to refuse
        // an early claim.
        cal.daily->ClaimReward();
        EXPECT_EQ(cal.coins(), 1000 + c.coins);
        // A paid claim moves the streak on by one and wraps after the last tile: 6 pays 500 and
        // becomes 0.
        EXPECT_EQ(cal.streak(), c.pays ? c.streakAfter : before);
        // Both items are checked in each row, so a pouch that unlocks the wrong one fails, and so
        // does a coin tile that unlocks either.
        for (int item : {1, 2})
            EXPECT_EQ(SavedKeys::Unlock_Item(item).read(cal.prefs()), item == c.pouchItem ? 1 : 0) << item;
        EXPECT_FALSE(cal.prefs().hasKey("ListLength")) << "a pouch from the gift leaves the pouch list";
        if (c.pays) {
            EXPECT_EQ(SavedKeys::lastClaimTime.read(cal.prefs()), "03/01/2026 09:00:00");
            // No frame has run since the claim, so ClaimReward has to refresh the texts itself.
            EXPECT_EQ(cal.status(), "24:00:00");
            EXPECT_EQ(cal.daily->ClaimText->text, "Collected");
        }
    }
}

// What a damaged store or a wrong clock leaves behind: each is read sanely, logged once, and the
// next claim repairs it.
TEST(DailyReward, DamagedSavedValuesAreReadSanely) {
    struct Case {
        const char* what;
        const char* lastClaim;
        // A streak of 1 tells a kept streak from a restarted one: kept pays 150, restarted pays
        // 100.
        int streak;
        bool pays;
        int coins;
        const char* status;
        bool logged;
    } cases[] = {
        {"an unreadable last claim: claimable, the streak kept", "garbage", 1, true, 150, "Reward", true},
        {"a 12-hour culture text", "2/28/2026 8:00:00 AM", 1, true, 150, "Reward", true},
        {"ISO 8601, 25 h ago", "2026-02-28T08:00:00Z", 1, true, 150, "Reward", false},
        {"a claim in the future: one cooldown from now", "03/05/2026 09:00:00", 1, false, 0, "24:00:00",
         false},
        {"a streak below 0", "", -1, true, 100, "Reward", true},
        {"a streak past the tiles", "", 9, true, 100, "Reward", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calendar cal;
        // An empty text in the table means the key is not written at all.
        if (*c.lastClaim) SavedKeys::lastClaimTime.write(cal.prefs(), c.lastClaim);
        SavedKeys::currentStreak.write(cal.prefs(), c.streak);
        // Capture starts before the scene opens, so the count covers the load as well as the later
        // updates.
        LogCapture log;
        cal.open();
        cal.h.frames(150); // the updater runs on and logs nothing more
        EXPECT_EQ(cal.status(), c.status);
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        // The saved claim lies four days ahead. Left there, the wait would be five days; moved to
        // now, it is one cooldown of 24 hours.
        if (!c.pays) {
            EXPECT_EQ(SavedKeys::lastClaimTime.read(cal.prefs()), "03/01/2026 09:00:00")
                << "moved back to now";
            continue;
        }
        cal.daily->ClaimReward();
        EXPECT_EQ(cal.coins(), c.coins);
        EXPECT_EQ(SavedKeys::lastClaimTime.read(cal.prefs()), "03/01/2026 09:00:00");
    }
}

// The gift opens one second inside the window with a streak of 5, which would pay 400. No frame
// runs after the clock moves to 48 h and 1 s, so the claim must judge the time afresh instead of
// relying on the state from opening.
TEST(DailyReward, AClaimJustPastTheDeadlinePaysTheFirstTile) {
    Calendar cal;
    cal.claimedAgo(48 * hour - 1, 5);
    cal.open();
    EXPECT_TRUE(cal.daily->canClaimReward);
    cal.h.advanceClock(2); // past the deadline since the last state update
    cal.daily->ClaimReward();
    EXPECT_EQ(cal.coins(), 100);
    EXPECT_EQ(cal.streak(), 1);
}

TEST(DailyReward, CoinsReachTheBalanceWithoutAWalletAndFlyWithOne) {
    for (bool wallet : {false, true}) {
        SCOPED_TRACE(wallet);
        Calendar cal(wallet);
        // Only 47 more coins fit below the 32-bit maximum, while the first tile pays 100, so a
        // plain addition would overflow.
        SavedKeys::CoinCounter.write(cal.prefs(), 2147483600);
        cal.open();
        cal.daily->ClaimReward();
        EXPECT_EQ(cal.coins(), 2147483647) << "saturating at the largest balance";
        if (wallet) {
            // The balance is checked before any frame runs, but coins take off in later frames, so
            // a few must pass first.
            cal.h.frames(5);
            EXPECT_GT(CoinAnim::Instance->flying(), 0);
        }
    }
}

// The updater lives as long as DailyReward is active and starts again with it; the ready note
// shows once per claimable spell.
TEST(DailyReward, TheStatusKeepsTimeAfterAHideAndTheReadyNoteShowsOncePerSpell) {
    Calendar cal;
    cal.claimedAgo(23 * hour, 0);
    cal.open();
    EXPECT_EQ(cal.status(), "01:00:00");
    Object* root = cal.h.find("Canvas");
    // Hiding stops the updater and showing must start it again; otherwise the text would stay at
    // 01:00:00.
    root->setShown(false);
    root->setShown(true);
    cal.h.advanceClock(30 * 60);
    // Moving the clock changes no text by itself; these frames give the updater a pass to notice
    // it.
    cal.h.seconds(1.1);
    EXPECT_EQ(cal.status(), "00:30:00");
    EXPECT_FALSE(cal.daily->PopupReward->shownSelf());
    cal.h.advanceClock(30 * 60);
    cal.h.seconds(1.1);
    EXPECT_EQ(cal.status(), "Reward");
    EXPECT_TRUE(cal.daily->PopupReward->shownSelf());
    cal.daily->PopupReward->setShown(false);
    // Gives the updater further passes while the gift is still claimable, which must not reopen
    // the note.
    cal.h.seconds(2.1);
    EXPECT_FALSE(cal.daily->PopupReward->shownSelf()) << "once until the next claim";
    // The claim ends this spell, so the note may show again once the next 24 hours are over.
    cal.daily->ClaimReward();
    cal.h.advanceClock(24 * hour);
    cal.h.seconds(1.1);
    EXPECT_TRUE(cal.daily->PopupReward->shownSelf()) << "again for the next gift";
}

TEST(DailyReward, AStreakLengthOutsideTheTilesIsRefused) {
    DailyReward d;
    // Null tiles are enough, since the check depends on how many there are and must not look
    // inside them.
    d.rewardPref.assign(7, nullptr);
    for (int bad : {0, -1, 8}) {
        d.maxStreakCount = bad;
        EXPECT_THROW(d.checkSettings(), std::invalid_argument) << bad;
    }
    // The limits themselves are valid: with seven tiles the length may be 1 to 7.
    for (int good : {1, 7}) {
        d.maxStreakCount = good;
        EXPECT_NO_THROW(d.checkSettings()) << good;
    }
}

} // namespace
} // namespace pp
