/*
 * Plays the payment screen from handing over the pouch to taking the tip, with taps, routines and
 * physics running on a headless engine. The order is fixed: press the phone button, wait for the
 * coins, open the drawer, drop each coin on the slot of its value, wait for the count to reach the
 * customer's sum, close the drawer, let the counter run down, then take the tip. Till builds the
 * scene and offers these steps as helpers. The tests follow the counted total, the saved balance
 * and what is shown at each stage.
 */
#include "content/wallet.h"
#include "economy/coin_anim.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/collider.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/object_helpers.h"
#include "platform/prefs.h"
#include "platform/preset_animation.h"
#include "platform/random.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shop/change_animation_state.h"
#include "shop/customer_order.h"
#include "shop/payment.h"
#include "support/class_refs.h"
#include "workshop/level2_load.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

// The payment screen alone, with the till's three slots under the open drawer and the coins
// laid out far from them.
struct Till {
    test::FreshClassRefs refs;
    // Set by the scene builder during the load in the constructor, and null until then.
    CustomerOrder* screen = nullptr;
    std::vector<std::string> logged;
    // Declared before the harness, and so set before it; the builder copies both flags into
    // GameManager when the scene loads.
    bool vip, happy;
    int startBalance;
    Harness h{[this](SceneManager& s) {
        s.registerScene("SimpleMode", [this](Scene& scene) {
            auto* game = scene.create("GameManager")->add<GameManager>();
            game->VIPCustomer = vip;
            game->Customer_Happy = happy;
            // Picks Case1 out of the three made below, the one the first test expects to find on
            // the tray.
            game->CaseSelect = 1;
            Object* player = scene.create("SoundManager");
            player->add<AudioSource>();
            // Thirty equal clips, so any index from 0 to 29 that the screen plays has an entry.
            player->add<SoundManager>()->SoundClips = std::vector<AudioClip>(30, AudioClip{"sfx", 0.05});
            Node canvas = Ui(scene).canvas("Canvas");
            Node root = canvas.child("Workshop");
            auto* load = root.add<Level2Load>();
            load->levelFailed = canvas.child("levelFailed").hidden();
            Node screenNode = root.child("CustomerScene");
            screen = screenNode.add<CustomerOrder>();
            screen->Menu = root.child("Menu");
            screen->GamePlay = root.child("GamePlay");
            screen->UI = root.child("UI");
            for (int i = 0; i < 3; ++i)
                screen->Case.push_back(Node(scene, screen->GamePlay).child("Case" + std::to_string(i)));
            screen->Price = screenNode.text("Price", "").get<Text>();
            screen->CharacterMove = screenNode.child("CharacterMove");
            // Indexes 0 and 1 are the ordinary customers, 2 and 3 the VIPs. All start hidden, so
            // the one that shows was chosen by the screen.
            for (int i = 0; i < 4; ++i) {
                Node c = Node(scene, screen->CharacterMove).child("Customer" + std::to_string(i)).hidden();
                auto* mood = c.add<ChangeAnimationState>();
                c.add<Animator>();
                mood->Happy = c.child("Happy");
                mood->Sad = c.child("Sad").hidden();
                screen->Customer.push_back(c);
            }
            // The slots are made as children of the open drawer, so they are hidden along with it
            // while the drawer is closed.
            Node open = screenNode.child("Drawer_Open").hidden();
            screen->Drawer_Open = open;
            screen->Drawer_Close = screenNode.child("Drawer_Close");
            screen->Drawer_Indicator = screenNode.child("Drawer_Indicator").hidden();
            Node drawer = screenNode.button("Drawer_Btn");
            drawer.onClick([this] { screen->Drawer(); });
            screen->Drawer_Btn = drawer;
            float x = -300;
            // A slot is named after its value, and the helpers look it up by that name. Centres
            // are 300 apart while slots are 100 wide and coins 60, so a coin centred on one slot
            // cannot touch another.
            for (const char* value : {"10", "50", "100"}) {
                Node slot = open.child(value).size(100, 100).at(x, -300);
                x += 300;
                slot.add<Payment>();
                auto* box = slot.add<BoxCollider>();
                box->size = {100, 100};
                box->isTrigger = true;
                // Five pictures per slot, as many as the largest set of equal coins, the 10s.
                for (int i = 0; i < 5; ++i)
                    slot.child("Picture" + std::to_string(i)).hidden();
            }
            screen->Tip = screenNode.button("Tip").hidden().onClick([this] { screen->TipCoin(); });
            Node phone = screenNode.button("PhoneButton").onClick([this] { screen->pouch_click(); });
            Animator* give = phone.add<Animator>();
            give->setEnabled(false);
            screen->PhoneButton = phone;
            screen->pouchIndicator = screenNode.child("pouchIndicator").hidden();
            screen->CoiHand = screenNode.child("CoiHand").hidden();
            Node coins = screenNode.child("Coins");
            // A coin also carries its value as its name, which is how payEveryCoin finds its slot.
            // It starts hidden, and the screen decides which coins come out.
            auto coin = [&](const char* value, int i) {
                Node c = coins.child(value).size(60, 60).at(-400 + 40.0f * i, 400).hidden();
                auto* box = c.add<BoxCollider>();
                box->size = {60, 60};
                box->isTrigger = true;
                return c.object();
            };
            // All ten coins together make 5 x 10 + 50 + 4 x 100 = 500, the happy VIP's sum.
            for (int i = 0; i < 5; ++i)
                screen->Coin_10.push_back(coin("10", i));
            screen->Coin_50.push_back(coin("50", 5));
            for (int i = 0; i < 4; ++i)
                screen->Coin_100.push_back(coin("100", 6 + i));
            addWallet(canvas, {coinCounter(canvas, {300, 800})});
        });
    }};
    // saved: the character index saved for this kind of customer.
    Till(bool vipCustomer, bool happyCustomer, int balance = 0, int saved = -1)
        : vip(vipCustomer), happy(happyCustomer), startBalance(balance) {
        // The balance and the saved characters go in before the load, since the screen reads them
        // as it starts.
        h.engine().prefs().setInt("CoinCounter", balance);
        // Only the kind of customer under test gets the given index; the other keeps its usual
        // one. Here -1 means nothing was given, so it cannot serve as a damaged value.
        h.engine().prefs().setInt("VIPCustomer", vip && saved != -1 ? saved : 3);
        h.engine().prefs().setInt("Customer", !vip && saved != -1 ? saved : 1);
        // The sink is in place before the load, so a complaint about a bad saved character during
        // start-up is caught.
        previous = Log::setSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
        h.load("SimpleMode");
        h.frames(2);
    }
    // The sink writes into this object's list, so the old one must be back before the members are
    // destroyed.
    ~Till() { Log::setSink(std::move(previous)); }
    Log::Sink previous;

    int balance() { return h.engine().prefs().getInt("CoinCounter", -1); }
    // The object has to exist, as the result of find is used unchecked. For something that may be
    // destroyed, compare find with nullptr instead.
    bool shown(const char* name) { return h.find(name)->shownInHierarchy(); }
    bool drawerTakesPresses() { return buttonInteractable(screen->Drawer_Btn); }
    Object* slot(const std::string& value) { return screen->Drawer_Open->child(value); }
    // Coins that are out, the 10s first, then the 50 and the 100s. The list is a copy, so later
    // changes on the screen do not alter it.
    std::vector<Object*> laidOut() {
        std::vector<Object*> out;
        for (auto* list : {&screen->Coin_10, &screen->Coin_50, &screen->Coin_100})
            for (Object* c : *list)
                if (c->shownSelf()) out.push_back(c);
        return out;
    }
    // A coin put on the slot of the value given; the next physics step sees it there.
    void drop(Object* coin, const std::string& on) {
        // The slot is looked up before any frame runs: the name passed in may be the coin's own,
        // and a counted coin gets destroyed.
        coin->setPosition(slot(on)->position());
        h.frames(2);
    }
    int shownPictures(const std::string& value) {
        int n = 0;
        for (Object* p : slot(value)->children())
            n += p->shownSelf();
        return n;
    }
    // Leaves the coins laid out, since 1.7 s is just past their 1.6 s. A failed ASSERT in these
    // helpers ends the helper only, and the test goes on.
    void handOver() {
        ASSERT_TRUE(h.tap("PhoneButton"));
        h.seconds(1.7);
    }
    // The same button opens and closes the drawer, so the tests call this a second time to close
    // it.
    void openDrawer() { ASSERT_TRUE(h.tap("Drawer_Btn")); }
    // The list is taken once before the first drop, so each coin is used once even though counted
    // coins disappear along the way.
    void payEveryCoin() {
        for (Object* c : laidOut())
            drop(c, c->name);
    }
};

// One row per customer and verdict: the coins laid out 1.6 s after the hand-over, the sum that
// enables the drawer, the wallet paid the whole sum when it closes while the counter runs down,
// then a tip in the row's range.
TEST(CustomerOrder, EachCustomerAndVerdictPaysItsRow) {
    struct Row {
        bool vip, happy;
        int coins, sum, tipLow, tipHigh;
        int character;
    };
    // Coins and sum fix which coins are out: 6 coins for 100 are five 10s and the 50, 8 coins for
    // 300 add two 100s, and 10 coins for 500 are the whole set. The last column is the index Till
    // saves by default.
    const Row rows[] = {{false, true, 8, 300, 30, 49, 1},
                        {false, false, 6, 100, 5, 14, 1},
                        {true, true, 10, 500, 100, 149, 3},
                        {true, false, 8, 300, 50, 99, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.vip ? "VIP " : "ordinary ") + (r.happy ? "happy" : "unhappy"));
        Till t(r.vip, r.happy, 1000);
        EXPECT_FALSE(t.shown("Menu"));
        EXPECT_TRUE(t.screen->Customer[static_cast<size_t>(r.character)]->shownSelf());
        EXPECT_EQ(t.screen->Case[1]->parent(), t.screen->PhoneButton) << "the made pouch lies on the tray";
        EXPECT_EQ(t.screen->Case[1]->localScale().x, 2);
        ASSERT_TRUE(t.h.tap("PhoneButton"));
        // 1.5 s and then 1.7 s in all bracket the 1.6 s at which the coins come out.
        t.h.seconds(1.5);
        EXPECT_TRUE(t.laidOut().empty()) << "no coin before 1.6 s";
        t.h.seconds(0.2);
        EXPECT_EQ(static_cast<int>(t.laidOut().size()), r.coins);
        EXPECT_EQ(t.h.find("PhoneButton"), nullptr) << "the tray went with the pouch";
        EXPECT_EQ(t.screen->Customer[static_cast<size_t>(r.character)]
                      ->get<ChangeAnimationState>()
                      ->Happy->shownSelf(),
                  r.happy);
        t.openDrawer();
        EXPECT_TRUE(t.shown("Drawer_Open"));
        EXPECT_TRUE(t.shown("CoiHand"));
        // Once open, the drawer cannot be closed until the full sum has been counted.
        EXPECT_FALSE(t.drawerTakesPresses());
        t.payEveryCoin();
        // Allows the counter one frame per unit and a few to spare: 305 frames for a sum of 300.
        t.h.frames(r.sum + 5);
        EXPECT_EQ(t.screen->total_amount(), r.sum);
        EXPECT_TRUE(t.drawerTakesPresses());
        t.openDrawer();
        EXPECT_TRUE(t.shown("Drawer_Close"));
        // Three frames are far too few for the counter to run down, so a full balance here shows
        // that the payment does not wait for it.
        t.h.frames(3);
        EXPECT_EQ(t.balance(), 1000 + r.sum) << "paid at the close, while the counter runs down";
        EXPECT_GT(t.screen->total_amount(), 0);
        EXPECT_FALSE(t.shown("Tip"));
        t.h.frames(r.sum + 5);
        // The tip appears only when the counter has reached zero.
        EXPECT_EQ(t.screen->Price->text, "0");
        ASSERT_TRUE(t.shown("Tip"));
        ASSERT_TRUE(t.h.tap("Tip"));
        // What remains after the starting 1000 and the sum: a happy ordinary customer leaving 1340
        // gave a tip of 40, within 30 to 49.
        const int tip = t.balance() - 1000 - r.sum;
        EXPECT_GE(tip, r.tipLow);
        EXPECT_LE(tip, r.tipHigh);
        EXPECT_FALSE(t.shown("Tip"));
        EXPECT_TRUE(t.screen->Customer[static_cast<size_t>(r.character)]->get<ChangeAnimationState>()->Walk);
        ASSERT_FALSE(t.h.tap("Tip")) << "the tip is taken once";
        EXPECT_EQ(t.balance(), 1000 + r.sum + tip);
    }
}

// Tips include both ends of their ranges.
TEST(CustomerOrder, TipsReachBothEnds) {
    for (const bool vip : {false, true})
        for (const bool happy : {false, true}) {
            // The row and the draw need no scene, so the tip ranges are checked without a Till.
            const CustomerOrder::Row r = CustomerOrder::row(vip, happy);
            bool low = false, high = false;
            Random random;
            // Fixed seeds make each run the same. The loop stops once both ends have turned up,
            // and the widest range holds just 50 values, so thousands of seeds leave ample room.
            for (std::uint64_t seed = 1; seed < 5000 && !(low && high); ++seed) {
                random.seed(seed);
                const int tip = CustomerOrder::drawTip(random, r);
                ASSERT_GE(tip, r.tipLow);
                ASSERT_LE(tip, r.tipHigh);
                low |= tip == r.tipLow;
                high |= tip == r.tipHigh;
            }
            EXPECT_TRUE(low && high) << vip << happy;
        }
}

// Unhappy: the "Not quite!" note 1.1 s after the hand-over; happy: never.
TEST(CustomerOrder, AnUnhappyHandOverShowsTheNote) {
    for (const bool happy : {false, true}) {
        Till t(false, happy);
        ASSERT_TRUE(t.h.tap("PhoneButton"));
        // Looks at 1.0 s and again at 1.2 s, either side of the 1.1 s at which the note is due.
        t.h.seconds(1.0);
        EXPECT_FALSE(t.shown("levelFailed"));
        t.h.seconds(0.2);
        EXPECT_EQ(t.shown("levelFailed"), !happy);
    }
}

// The drawer takes no press before the coins are out, coins dropped on the closed drawer count
// nothing, and a coin on a slot of another value is left where it is.
TEST(CustomerOrder, TheDrawerCountsOnlyWhatBelongs) {
    Till t(false, false);
    EXPECT_FALSE(t.drawerTakesPresses());
    // Calling the screen directly goes round the disabled button, so this tests the screen's own
    // refusal.
    t.screen->Drawer();
    ASSERT_TRUE(t.shown("Drawer_Close")) << "an early press does nothing";
    t.handOver();
    Object* fifty = t.screen->Coin_50[0];
    t.drop(fifty, "50");
    // Sixty frames would let a wrongly taken 50 show up in the total.
    t.h.frames(60);
    EXPECT_EQ(t.screen->total_amount(), 0) << "the closed drawer's slots take nothing";
    // The coin is used again below, so the test must end here if it has been taken.
    ASSERT_FALSE(fifty->destroyRequested());
    fifty->setPosition({0, 4, 0}); // let go on the closed drawer, it glides back
    // The coin has to be off the 50 slot before the drawer opens, or it would be lying on the very
    // slot that accepts it.
    t.h.frames(2);
    t.openDrawer();
    t.drop(fifty, "10");
    t.h.frames(60);
    EXPECT_EQ(t.screen->total_amount(), 0);
    EXPECT_FALSE(fifty->destroyRequested()) << "a 50 on the 10 slot stays";
    EXPECT_EQ(t.shownPictures("10"), 0);
}

// Each coin shows one more picture in its slot; a coin with two shapes counts once, so the sum
// stops at the row's and the drawer can close.
TEST(CustomerOrder, EachCoinCountsOnce) {
    Till t(false, false);
    // A smaller box inside the coin's own 60 x 60 one, so both shapes meet the slot in the same
    // drop.
    auto* second = t.screen->Coin_10[0]->add<BoxCollider>();
    second->size = {30, 30};
    second->isTrigger = true;
    t.handOver();
    t.openDrawer();
    for (int i = 0; i < 5; ++i) {
        t.drop(t.screen->Coin_10[static_cast<size_t>(i)], "10");
        // Checked after each drop, so a coin counted twice fails at once and not only in the final
        // sum.
        EXPECT_EQ(t.shownPictures("10"), i + 1);
    }
    t.drop(t.screen->Coin_50[0], "50");
    EXPECT_EQ(t.shownPictures("50"), 1);
    t.h.frames(120);
    // 5 x 10 + 50 = 100; the coin with two shapes would make it 110 if each shape counted.
    EXPECT_EQ(t.screen->total_amount(), 100);
    EXPECT_TRUE(t.drawerTakesPresses());
}

// At the top of the wallet a happy VIP's payment and tip stop at the 32-bit end.
TEST(CustomerOrder, ThePaymentStopsAtTheLargestBalance) {
    // Only 47 below the largest 32-bit value, so the payment of 500 already reaches the top and
    // the tip has nothing left to add. A plain 32-bit sum would overflow.
    Till t(true, true, 2'147'483'600);
    t.handOver();
    t.openDrawer();
    t.payEveryCoin();
    // Covers the 500 units of the count with 20 frames to spare, once for counting up and once for
    // running down.
    t.h.frames(520);
    t.openDrawer();
    t.h.frames(520);
    ASSERT_TRUE(t.h.tap("Tip"));
    EXPECT_EQ(t.balance(), 2'147'483'647);
}

// A saved character out of range reads as the first of its kind (logged, the key kept).
TEST(CustomerOrder, ADamagedSavedCharacterShowsTheDefault) {
    struct Case {
        bool vip;
        int saved, shown;
    };
    // One index above the range, one below it and one valid. Both bad ones read as the first of
    // their kind, 2 for a VIP and 0 for an ordinary customer.
    for (const Case c : {Case{true, 7, 2}, Case{false, -3, 0}, Case{false, 1, 1}}) {
        SCOPED_TRACE(c.saved);
        Till t(c.vip, true, 0, c.saved);
        EXPECT_EQ(t.screen->character, c.shown);
        EXPECT_TRUE(t.screen->Customer[static_cast<size_t>(c.shown)]->shownSelf());
        EXPECT_EQ(t.h.engine().prefs().getInt(c.vip ? "VIPCustomer" : "Customer", 0), c.saved);
        if (c.saved != c.shown) {
            EXPECT_FALSE(t.logged.empty());
        }
    }
}

// The hand-over and the tip act once, however often they are pressed; the walk-away's end asks
// the main menu for the shop.
TEST(CustomerOrder, HandOverAndTipActOnce) {
    Till t(false, false, 1000);
    // Called directly, twice within one frame, so no button state can swallow the second press. A
    // single running routine shows that it started nothing.
    t.screen->pouch_click();
    t.screen->pouch_click();
    EXPECT_EQ(t.screen->runningRoutines(), 1);
    t.h.seconds(1.7);
    t.openDrawer();
    t.payEveryCoin();
    t.h.frames(110);
    t.openDrawer();
    t.h.frames(110);
    ASSERT_TRUE(t.shown("Tip"));
    t.screen->TipCoin();
    const int paid = t.balance();
    t.screen->TipCoin();
    EXPECT_EQ(t.balance(), paid);
    // 1100 is the starting 1000 plus the unhappy sum of 100, so what is left is one tip of at most
    // 14.
    EXPECT_LE(paid - 1100, 14);
    // Called by hand in place of waiting for the walk to finish; the request is left as a flag on
    // GameManager.
    t.screen->NextCustomer();
    EXPECT_TRUE(GameManager::Instance->CustomerScene);
}

} // namespace
} // namespace pp
