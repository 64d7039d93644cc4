// A shop visit as a player plays it, from the main menu: the customer walks in and orders over the
// card, the player accepts, makes the ordered shape on the line, cleans and decorates it, presses
// Done, hands the pouch over, counts the customer's coins into the till, shuts it, takes the tip,
// and the next customer walks in. Built on "MainMenu", so the game has no ad objects and every
// pause point passes at once.
#include "app/app.h"
#include "content/scenes.h"
#include "economy/coin_anim.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/object_helpers.h"
#include "platform/prefs.h"
#include "play/visit_steps.h"
#include "shell/game_manager.h"
#include "shell/menu_scenes.h"
#include "shop/customer_order.h"
#include "shop/customer_scene.h"
#include "shop/order_values.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace pp {
namespace {

const std::string panel = "Canvas/CustomerScene/";
const std::string till = "Canvas/Workshop/CustomerScene/";

struct Shop {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    explicit Shop(int count, std::uint64_t seed = 0x5eed) {
        h.engine().random().seed(seed);
        Prefs& p = h.engine().prefs();
        p.setInt("Val", 1); // the profile is set up: no first-run popup
        p.setInt("count", count);
        p.setInt("CoinCounter", 1000);
        h.load("MainMenu");
        h.frames(2);
    }
    int pref(const char* key) { return h.engine().prefs().getInt(key, -1); }
    bool shown(const std::string& path) {
        Object* o = h.find(path);
        return o && o->shownInHierarchy();
    }
    // Runs frame by frame until the object shows; the seconds it took.
    double untilShown(const std::string& path, double most) {
        double waited = 0;
        while (!shown(path) && waited < most) {
            h.frames(1);
            waited += h.step();
        }
        return waited;
    }
};

// One visit, ordinary (count 0) or VIP (count 2): what is paid at the close and as a tip.
struct Pay {
    int count;
    bool vip;
    int sum, tipLow, tipHigh;
    int coins10, coins100;
    std::uint64_t seed; // what the customer orders
};

void visit(const Pay& pay) {
    Shop s(pay.count, pay.seed);
    GameManager::Instance->MultiMode = true; // a contest was played before
    ASSERT_TRUE(s.h.tap("Canvas/Home/Play"));
    ASSERT_TRUE(s.h.tap("SimpleMode"));
    EXPECT_FALSE(GameManager::Instance->MultiMode) << "the shop's visit ends in the shop";
    EXPECT_EQ(GameManager::Instance->VIPCustomer, pay.vip);
    const int character = CustomerScene::instance->character;
    EXPECT_EQ(character >= 2, pay.vip);

    // The walk-in ends in the arrival: the order dialogue's beats follow it.
    s.untilShown(panel + "customerDialogue", 5);
    EXPECT_EQ(s.pref("count"), pay.vip ? 0 : pay.count + 1);
    struct Beat {
        double at;
        std::string shown;
    };
    const Beat beats[] = {{0.05, panel + "customerDialogue/IWantThis[0]"},
                          {2.55, panel + "userDialogue/LetMeCheck[0]"},
                          {5.05, panel + "customerDialogue/IWantThis[1]"},
                          {5.05, panel + "OrderIds"},
                          {8.55, panel + "userDialogue/LetMeCheck[1]"},
                          {12.05, panel + "pouchObjects/OK"},
                          {12.05, panel + "pouchObjects/Skip"}};
    double now = 0;
    for (const Beat& b : beats) {
        EXPECT_FALSE(b.at > now + 0.2 && s.shown(b.shown)) << b.shown << " before " << b.at;
        s.h.seconds(b.at - now);
        now = b.at;
        EXPECT_TRUE(s.shown(b.shown)) << b.shown << " at " << b.at;
    }
    ASSERT_TRUE(s.h.tap("OK"));
    s.h.seconds(5.45);
    EXPECT_FALSE(s.shown(panel + "TapToStart"));
    s.h.seconds(0.1);
    ASSERT_TRUE(s.shown(panel + "TapToStart"));
    ASSERT_TRUE(s.h.tap("RewardBtn"));
    s.h.seconds(3.95);
    EXPECT_FALSE(s.shown("CaseSelection"));
    s.h.seconds(0.1);
    ASSERT_TRUE(s.shown("CaseSelection"));

    // The player reads the card: the ordered shape.
    Order_Values& order = *Order_Values::instance;
    const int shape = order._pouch;
    ASSERT_TRUE(s.h.tap("Case" + std::to_string(shape)));
    s.h.seconds(3.2);
    ASSERT_EQ(s.h.scenes().activeName(), "CaseMaking");
    s.h.seconds(1);
    test::playTheLine(s.h);
    ASSERT_EQ(s.h.scenes().activeName(), "SimpleMode");
    s.h.seconds(1);
    test::cleanTheCase(s.h, shape);
    // Then what the card shows: its background (a fabric, or from 30 on a gradient), sticker,
    // diamond and keychain; four stations, so Done opens.
    if (order._pouch_bg < 30) {
        ASSERT_NO_FATAL_FAILURE(test::cutAFabric(s.h, shape, order._pouch_bg));
    } else {
        ASSERT_NO_FATAL_FAILURE(test::sprayAGradient(s.h, shape, order._pouch_bg - 30));
    }
    const std::pair<int, int> decorations[] = {
        {8, order._sticker}, {9, order._diamond}, {10, order._keychain}};
    for (auto [station, item] : decorations) {
        SCOPED_TRACE(station);
        ASSERT_NO_FATAL_FAILURE(test::placeADecoration(s.h, station, item));
    }
    s.h.seconds(0.5);
    ASSERT_TRUE(s.h.tap(test::leftMenu + "DoneButton"));
    EXPECT_EQ(order.pouch_No, shape);
    EXPECT_EQ(order.points, 5) << "the pouch is what the card shows";
    EXPECT_TRUE(GameManager::Instance->Customer_Happy);
    s.h.seconds(9.55);
    ASSERT_TRUE(s.shown(till + "PhoneButton"));
    EXPECT_TRUE(s.shown(till + "CharacterMove/Customer" + std::to_string(character)));

    // The hand-over: the coins 1.6 s later, the drawer shut and taking no press until then.
    ASSERT_TRUE(s.h.tap(till + "PhoneButton"));
    EXPECT_FALSE(buttonInteractable(s.h.find(till + "Drawer_Btn")));
    s.h.seconds(1.65);
    EXPECT_TRUE(s.shown(till + "Coins/100") == (pay.coins100 > 0));
    ASSERT_TRUE(s.h.tap(till + "Drawer_Btn"));
    ASSERT_TRUE(s.shown(till + "Drawer_Open"));
    const std::string slot = till + "Drawer_Open/";
    for (int i = 0; i < pay.coins10; ++i)
        ASSERT_TRUE(s.h.drag(till + "Coins/10", slot + "10"));
    ASSERT_TRUE(s.h.drag(till + "Coins/50", slot + "50"));
    for (int i = 0; i < pay.coins100 - 1; ++i)
        ASSERT_TRUE(s.h.drag(till + "Coins/100", slot + "100"));
    EXPECT_FALSE(buttonInteractable(s.h.find(till + "Drawer_Btn"))) << "one coin is still on the counter";
    ASSERT_TRUE(s.h.drag(till + "Coins/100", slot + "100"));
    s.h.seconds(pay.sum / 60.0 + 0.5);
    CustomerOrder& screen = *CustomerOrder::Instance;
    EXPECT_EQ(screen.total_amount(), pay.sum);
    EXPECT_TRUE(buttonInteractable(s.h.find(till + "Drawer_Btn")));

    // Shut: the wallet holds the sum at once while the register counts down, then the tip.
    ASSERT_TRUE(s.h.tap(till + "Drawer_Btn"));
    s.h.frames(2);
    EXPECT_EQ(s.pref("CoinCounter"), 1000 + pay.sum);
    EXPECT_GT(screen.total_amount(), 0);
    s.h.seconds(pay.sum / 60.0 + 0.5);
    ASSERT_TRUE(s.shown(till + "Tip"));
    ASSERT_TRUE(s.h.tap(till + "Tip"));
    const int tip = s.pref("CoinCounter") - 1000 - pay.sum;
    EXPECT_GE(tip, pay.tipLow);
    EXPECT_LE(tip, pay.tipHigh);

    // The walk-away ends in the shop, where the next customer (ordinary) walks in.
    s.h.seconds(2.1);
    ASSERT_EQ(s.h.scenes().activeName(), "MainMenu");
    s.h.frames(2);
    EXPECT_EQ(MenuScenes::instance->PreviousMenu, 4);
    EXPECT_FALSE(GameManager::Instance->VIPCustomer);
    EXPECT_TRUE(CustomerScene::instance->Characters[static_cast<size_t>(CustomerScene::instance->character)]
                    ->shownSelf());
}

TEST(ShopPlay, AnOrdinaryCustomerPaysThreeHundredAndTips) {
    visit({0, false, 300, 30, 49, 5, 2, 0x5eed}); // orders fabric 10
}

TEST(ShopPlay, AVipAfterTwoCustomersPaysFiveHundredAndTips) {
    visit({2, true, 500, 100, 149, 5, 4, 1}); // orders background 33, a gradient
}

// Machine and Phone come onto the counter as the player leaves to make; backed out of the case
// choice into the shop (no scene change), the next customer finds the counter clear again.
TEST(ShopPlay, BackingOutOfTheCaseChoiceTakesTheCounterPropsOff) {
    Shop s(0);
    const std::string props[] = {panel + "Machine", panel + "Phone"};
    float away[2];
    for (int i = 0; i < 2; ++i)
        away[i] = s.h.find(props[i])->localPosition().x;
    ASSERT_TRUE(s.h.tap("Canvas/Home/Play"));
    ASSERT_TRUE(s.h.tap("SimpleMode"));
    s.untilShown(panel + "customerDialogue", 5);
    s.h.seconds(12.1);
    ASSERT_TRUE(s.h.tap("OK"));
    s.h.seconds(5.6);
    ASSERT_TRUE(s.h.tap("RewardBtn"));
    s.h.seconds(1);
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(std::abs(s.h.find(props[i])->localPosition().x - away[i]), 300) << props[i] << " came in";
    s.h.seconds(3.1);
    ASSERT_TRUE(s.shown("CaseSelection"));
    ASSERT_TRUE(s.h.tap("Canvas/CaseSelection/Back")) << s.h.lastError();
    ASSERT_TRUE(s.h.tap("SimpleMode")) << s.h.lastError();
    s.h.seconds(1);
    ASSERT_TRUE(s.shown(panel + "CharacterMove"));
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(s.h.find(props[i])->localPosition().x, away[i], 1e-3f) << props[i] << " went back";
}

TEST(ShopPlay, TheScriptedVisitPlaysAVip) {
    test::TempFolder folder("pp-shop");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--scene", "MainMenu", "--script",
                      PP_TEST_DATA "/shop_visit.pps"}),
              0);
}

} // namespace
} // namespace pp
