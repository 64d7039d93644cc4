#include "platform/log.h"
#include "platform/prefs.h"
#include "wallet_fixture.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// The saved balance moves at once; the coins fly one per unit up to what the pool can spare, and
// the shown balance has risen by exactly the gain when the last one lands (remainders included).
TEST(CoinAnim, AGainIsSavedAtOnceAndShownExactlyWhenTheLastCoinLands) {
    struct Case {
        int amount, coins;
    };
    for (Case c : {Case{10, 10}, Case{30, 30}, Case{50, 50}, Case{100, 50}, Case{120, 50}, Case{500, 50}}) {
        SCOPED_TRACE(c.amount);
        Wallet w;
        w.h.frames(1);
        ASSERT_EQ(w.wallet->Coins(), 1000);
        ASSERT_EQ(w.shownText(), "1000");
        Vec3 target = w.h.find("Canvas/Counter")->position();

        ASSERT_TRUE(w.wallet->AddCoin(c.amount, {0, -3}));
        EXPECT_EQ(w.saved(), 1000 + c.amount) << "saved before anything moves";
        EXPECT_EQ(w.wallet->flying(), 0);
        w.h.seconds(0.12); // the take-off delay
        EXPECT_EQ(w.wallet->flying(), c.coins);
        EXPECT_EQ(w.wallet->Coins(), 1000) << "nothing counted before a coin lands";
        EXPECT_EQ(w.wallet->TargetPosition, target) << "coins fly to the visible counter";

        w.settle();
        EXPECT_EQ(w.wallet->Coins(), 1000 + c.amount);
        EXPECT_EQ(w.shownText(), std::to_string(1000 + c.amount));
        EXPECT_EQ(w.clinks(), c.coins);
        EXPECT_EQ(w.wallet->idle(), CoinAnim::PoolSize);
    }
}

// A prize credited before its celebration: the coins only show it, and never show more than the
// store holds; with nothing left to show no coin flies.
TEST(CoinAnim, FlyingCoinsShowAnEarlierCreditAndNeverPassTheSavedBalance) {
    Wallet w;
    w.h.frames(1);
    ASSERT_EQ(saveCoinGain(w.h.engine().prefs(), 200), 200);
    EXPECT_EQ(w.wallet->Coins(), 1000) << "a credit alone moves nothing on screen";
    w.wallet->FlyCoins(500, {0, -3});
    w.h.seconds(0.12);
    EXPECT_GT(w.wallet->flying(), 0);
    w.settle();
    EXPECT_EQ(w.saved(), 1200) << "nothing written";
    EXPECT_EQ(w.shownText(), "1200") << "the shown balance stops at the saved one";
    w.wallet->FlyCoins(50, {0, -3});
    w.h.seconds(0.12);
    EXPECT_EQ(w.wallet->flying(), 0);
    // A gain during a count-down still ends on the saved balance.
    ASSERT_TRUE(w.wallet->SubtractCoin(30));
    w.h.frames(10);
    ASSERT_TRUE(w.wallet->AddCoin(50, {0, -3}));
    w.settle();
    EXPECT_EQ(w.saved(), 1220);
    EXPECT_EQ(w.shownText(), "1220");
}

TEST(CoinAnim, ALossCountsDownOneAFrame) {
    Wallet w;
    w.h.frames(1);
    ASSERT_TRUE(w.wallet->SubtractCoin(4));
    EXPECT_EQ(w.saved(), 996);
    for (int expected : {999, 998, 997, 996, 996}) {
        w.h.frames(1);
        EXPECT_EQ(w.wallet->Coins(), expected);
    }
    ASSERT_TRUE(w.wallet->AddCoinWithoutAnim(2));
    EXPECT_EQ(w.saved(), 998);
    w.h.frames(1);
    EXPECT_EQ(w.wallet->Coins(), 997);
    w.h.frames(1);
    EXPECT_EQ(w.wallet->Coins(), 998);
}

// Amounts of 0 or less change nothing either way; a subtract above the balance is refused and
// said so; an add stops at the largest balance instead of wrapping round.
TEST(CoinAnim, BadAmountsChangeNothingAndTheBalanceNeverWraps) {
    Wallet w(50);
    w.h.frames(1);
    for (int amount : {0, -1, -50, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(w.wallet->AddCoin(amount, {0, 0}));
        EXPECT_FALSE(w.wallet->AddCoinWithoutAnim(amount));
        EXPECT_FALSE(w.wallet->SubtractCoin(amount));
    }
    EXPECT_FALSE(w.wallet->SubtractCoin(51));
    w.settle();
    EXPECT_EQ(w.saved(), 50);
    EXPECT_EQ(w.wallet->Coins(), 50);
    EXPECT_EQ(w.clinks(), 0);

    EXPECT_TRUE(w.wallet->SubtractCoin(50)) << "the whole balance can be spent";
    w.settle();
    EXPECT_EQ(w.saved(), 0);
    EXPECT_EQ(w.wallet->Coins(), 0);

    const int max = std::numeric_limits<int>::max();
    SavedKeys::CoinCounter.write(w.h.engine().prefs(), max - 30);
    w.wallet->setCoins(max - 30);
    EXPECT_TRUE(w.wallet->AddCoin(1000, {0, 0}));
    EXPECT_EQ(w.saved(), max);
    w.settle();
    EXPECT_EQ(w.wallet->Coins(), max) << "the shown balance rises by what was really added";
    EXPECT_FALSE(w.wallet->AddCoin(1, {0, 0})) << "nothing more fits";
    EXPECT_EQ(w.saved(), max);
}

// A balance saved as no whole 32-bit number (a text, a real, a number past 32 bits) is shown as
// near as it can be read and kept as it is; a gain adds to what was read. A whole one, even below
// zero, is the balance as it is.
TEST(CoinAnim, ABalanceSavedAsNoWholeNumberIsShownAsReadAndNeverWiped) {
    struct Case {
        const char* what;
        PrefValue saved;
        const char* shown;
        PrefValue afterGain; // of 100
    };
    const double past32Bits = 5000000000.0;
    for (const Case& c :
         {Case{"text", std::string("500"), "500", 600}, Case{"real", OtherPrefValue{500.0}, "500", 600},
          Case{"past 32 bits", OtherPrefValue{past32Bits}, "2147483647", OtherPrefValue{past32Bits}},
          Case{"below zero", -3, "-3", 97}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Wallet w(c.saved);
        w.h.frames(1);
        EXPECT_EQ(w.shownText(), c.shown);
        EXPECT_EQ(*w.store().find("CoinCounter"), c.saved) << "kept as it was";
        EXPECT_EQ(log.contains("is no whole 32-bit number"), !std::holds_alternative<std::int32_t>(c.saved));
        w.wallet->AddCoin(100, {0, 0});
        w.settle();
        EXPECT_EQ(*w.store().find("CoinCounter"), c.afterGain);
    }
}

// Gains in one frame, or a tip while the payment's coins fly, share the pool; a gain that finds
// no coin to spare shows its amount at take-off with one clink, so nothing is lost on screen.
TEST(CoinAnim, OverlappingGainsShareThePoolAndEveryCoinIsCounted) {
    Wallet w(0);
    w.h.frames(1);
    ASSERT_TRUE(w.wallet->AddCoin(40, {0, 0})); // takes 40 of 51
    ASSERT_TRUE(w.wallet->AddCoin(30, {0, 0})); // 11 idle: 10 coins of 3
    ASSERT_TRUE(w.wallet->AddCoin(7, {0, 0}));  // 1 idle: none to spare
    w.h.seconds(0.12);
    EXPECT_EQ(w.wallet->flying(), 50);
    EXPECT_EQ(w.wallet->Coins(), 7) << "the gain without coins shows at take-off";
    EXPECT_EQ(w.clinks(), 1);
    ASSERT_TRUE(w.wallet->AddCoin(100, {0, 0})); // a tip while they fly
    w.h.seconds(0.12);
    EXPECT_EQ(w.wallet->Coins(), 107);
    w.settle();
    EXPECT_EQ(w.wallet->Coins(), 177);
    EXPECT_EQ(w.saved(), 177);
    EXPECT_EQ(w.clinks(), 50 + 2);
}

// Hiding the wallet ends its flights and counts: every coin is back in the pool, unseen, and
// nothing counts while it is hidden. Showing it again shows the saved balance, and however often
// it is enabled the pool stays at its size.
TEST(CoinAnim, AWalletHiddenMidFlightPutsEveryCoinBackAndShowsTheSavedBalanceAgain) {
    Wallet w;
    w.h.frames(1);
    Object& layer = w.wallet->object();
    size_t objects = w.h.scenes().active()->objectCount();
    ASSERT_TRUE(w.wallet->AddCoin(100, {0, -3}));
    ASSERT_TRUE(w.wallet->SubtractCoin(30));
    w.h.seconds(0.3);
    ASSERT_GT(w.wallet->flying(), 0);
    int shown = w.wallet->Coins();
    int clinks = w.clinks();

    layer.setShown(false);
    EXPECT_EQ(w.wallet->flying(), 0);
    EXPECT_EQ(w.wallet->idle(), CoinAnim::PoolSize);
    for (Object* coin : layer.children())
        EXPECT_FALSE(coin->shownSelf());
    w.h.seconds(1.5);
    EXPECT_EQ(w.wallet->Coins(), shown) << "no frozen coin lands later, nothing counts";
    EXPECT_EQ(w.clinks(), clinks);

    for (int i = 0; i < 3; ++i) {
        layer.setShown(true);
        w.h.frames(1);
        layer.setShown(false);
    }
    layer.setShown(true);
    w.h.frames(1);
    EXPECT_EQ(w.wallet->Coins(), 1070);
    EXPECT_EQ(w.shownText(), "1070");
    EXPECT_EQ(layer.children().size(), static_cast<size_t>(CoinAnim::PoolSize));
    EXPECT_EQ(w.h.scenes().active()->objectCount(), objects);

    ASSERT_TRUE(w.wallet->AddCoin(120, {0, -3})) << "the pool flies again as new";
    w.settle();
    EXPECT_EQ(w.wallet->Coins(), 1190);
}

TEST(CoinAnim, CoinsFlyToTheLastVisibleCounterAndNoObjectIsMadeWhileTheyFly) {
    Wallet w;
    w.h.frames(1);
    Object* other = w.h.find("OtherCounter");
    other->setShown(true);
    size_t objects = w.h.scenes().active()->objectCount();
    ASSERT_TRUE(w.wallet->AddCoin(80, {0, 0}));
    w.h.seconds(0.12);
    EXPECT_EQ(w.wallet->TargetPosition, other->position());
    EXPECT_EQ(w.h.scenes().active()->objectCount(), objects);
    w.settle();
    EXPECT_EQ(w.h.scenes().active()->objectCount(), objects);
    EXPECT_EQ(other->children()[0]->get<Text>()->text, "1080") << "every counter shows the balance";
    EXPECT_EQ(w.shownText(), "1080");
}

// The clink is a sound effect: muted with the sound switch like every other.
TEST(CoinAnim, TheCoinSoundFollowsTheSoundSwitch) {
    Wallet w;
    Object* player = w.h.scenes().active()->create("SoundManager");
    player->add<AudioSource>();
    auto* manager = player->add<SoundManager>();
    w.h.frames(1);
    manager->SoundOff(true);
    ASSERT_TRUE(w.wallet->AddCoin(3, {0, 0}));
    w.settle();
    ASSERT_EQ(w.clinks(), 3);
    for (const auto& p : w.mixer().played)
        if (p.clip == "coin_collect") {
            EXPECT_EQ(p.gain, 0.0f);
        }
    manager->SoundOff(false);
    ASSERT_TRUE(w.wallet->AddCoin(1, {0, 0}));
    w.settle();
    EXPECT_GT(w.mixer().played.back().gain, 0.0f);
}

} // namespace
} // namespace pp::test
