/*
 * Checks how customer orders are drawn, how the player's choices are recorded and scored, and how
 * the list of unlocked pouch kinds survives in the saved preferences. Each test builds a Shop,
 * which loads one scene and then reaches the order object through its static instance. Tests of
 * the saved list pass their own store to the Shop, because the list is read while the scene loads;
 * the others set the fields directly. Orders live in the underscored fields and choices in the
 * pouch_ fields; Order_Check compares the two and passes the verdict to GameManager.
 */
#include "ads/interstitial_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"
#include "shell/game_manager.h"
#include "shell/saved_keys.h"
#include "shop/order_values.h"
#include "shop/order_values_check.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace pp {
namespace {

// A scene with the shared state and the order object, as every scene of the game has them.
struct Shop {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{[](SceneManager& s) {
        s.registerScene("Shop", [](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            scene.create("Order_Values")->add<Order_Values>();
            Object* pacing = scene.create("interstitialManager");
            auto* manager = pacing->add<interstitialManager>();
            manager->canvasObject = scene.create("canvasObject", pacing);
            // Starts hidden, so that finding it shown later means a press asked for the
            // interstitial pause.
            manager->canvasObject->setShown(false);
        });
    }};
    explicit Shop(std::unique_ptr<Prefs> prefs = nullptr) {
        // The store must be in place before the load, since Order_Values reads its list as the
        // scene comes up. With a null argument the harness keeps the store it already has.
        if (prefs) h.engine().setPrefs(std::move(prefs));
        h.load("Shop");
        h.frames(1); // the pacing object registers at its first active frame
    }
    // Looked up on each call and dereferenced unchecked, so it is valid only after the constructor
    // has loaded the scene.
    Order_Values& order() { return *Order_Values::instance; }
    Prefs& prefs() { return h.engine().prefs(); }
};

// Reads the list straight from the store by its length and entry keys, without going through
// Order_Values, so a test sees what was saved and not what is still in memory.
std::vector<int> savedList(const Prefs& prefs) {
    std::vector<int> list;
    for (int i = 0; i < SavedKeys::ListLength.read(prefs); ++i)
        list.push_back(SavedKeys::P(i).read(prefs));
    return list;
}

// With no saved list, loading the scene must both fill the list in memory and write it to the
// store.
TEST(Order_Values, FirstLaunchSavesKindZeroAndOrdersOnlyIt) {
    Shop shop;
    EXPECT_EQ(shop.order().pouchUnlock, std::vector<int>{0});
    EXPECT_EQ(SavedKeys::ListLength.read(shop.prefs()), 1);
    // The key's presence is checked apart from its value, because a 0 could also be the fallback
    // for a key that was never written.
    EXPECT_TRUE(shop.prefs().hasKey("P0"));
    EXPECT_EQ(SavedKeys::P(0).read(shop.prefs()), 0);
    for (int i = 0; i < 50; ++i) {
        shop.order().Random_Values();
        EXPECT_EQ(shop.order()._pouch, 0);
    }
}

TEST(Order_Values, TheListIsReadBackAfterARestartAndASecondCopyGivesWay) {
    test::TempFolder dir;
    {
        // The inner block ends the first Shop, and with it its hold on the store, before a second
        // one opens the same folder. That stands for a restart: only what AddList saved can come
        // back.
        Shop shop(std::make_unique<SqlitePrefs>(dir.path));
        shop.order().pouchUnlock.push_back(3);
        shop.order().pouchUnlock.push_back(5);
        shop.order().AddList();
    }
    Shop shop(std::make_unique<SqlitePrefs>(dir.path));
    Order_Values* first = Order_Values::instance;
    EXPECT_EQ(first->pouchUnlock, (std::vector<int>{0, 3, 5}));
    // The second load runs in the same Shop, so the surviving object meets a new copy. A copy that
    // loaded its list into the survivor would leave {0, 3, 5, 0, 3, 5}.
    shop.h.load("Shop"); // the scene's copy arrives again and destroys itself
    shop.h.frames(1);
    EXPECT_EQ(Order_Values::instance, first);
    EXPECT_EQ(first->pouchUnlock, (std::vector<int>{0, 3, 5}))
        << "the list is loaded once, not appended again";
}

// Orders come from every entry of the list, the one unlocked last included, and every item
// number of its whole range; the player's choices are left alone.
TEST(Order_Values, OrdersAreDrawnFromEveryEntryAndEveryItem) {
    Shop shop;
    // A fixed seed makes the counts below the same on every run.
    shop.h.engine().random().seed(8);
    Order_Values& o = shop.order();
    // The gaps tell an entry from its position: a draw that returned the index would give 0, 1 or
    // 2 instead of 0, 3 or 5.
    o.pouchUnlock = {0, 3, 5};
    // Five different nonzero values, so that a draw writing to any of the player's choices by
    // mistake would show in the checks at the end.
    o.pouch_No = 4, o.pouch_Bg = 33, o.pouch_Sticker = 12, o.pouch_Diamond = 6, o.pouch_Keychain = 1;
    std::map<int, int> kinds;
    std::array<int, Order_Values::backgrounds> backgrounds{};
    std::array<int, Order_Values::diamonds> diamonds{};
    std::array<int, Order_Values::keychains> keychains{};
    std::array<int, Order_Values::stickers> stickers{};
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        o.Random_Values();
        ++kinds[o._pouch];
        // These range checks come before the counting because the numbers index fixed-size arrays;
        // ASSERT leaves the test before a bad one is used.
        ASSERT_TRUE(o._pouch_bg >= 0 && o._pouch_bg < Order_Values::backgrounds) << o._pouch_bg;
        ASSERT_TRUE(o._diamond >= 0 && o._diamond < Order_Values::diamonds) << o._diamond;
        ASSERT_TRUE(o._keychain >= 0 && o._keychain < Order_Values::keychains) << o._keychain;
        ASSERT_TRUE(o._sticker >= 0 && o._sticker < Order_Values::stickers) << o._sticker;
        ++backgrounds[static_cast<size_t>(o._pouch_bg)], ++diamonds[static_cast<size_t>(o._diamond)];
        ++keychains[static_cast<size_t>(o._keychain)], ++stickers[static_cast<size_t>(o._sticker)];
    }
    // Checked before the loop below, since reading a missing kind with [] would add it to the map
    // and hide the gap.
    ASSERT_EQ(kinds.size(), 3u) << "only kinds of the list";
    // Each kind expects 6000 / 3 = 2000 draws, give or take 2000 / 8 = 250, so 1750 to 2250
    // passes. That is wide for an even draw but fails if one entry is favoured.
    for (int kind : {0, 3, 5})
        EXPECT_NEAR(kinds[kind], draws / 3, draws / 3 / 8) << "kind " << kind;
    // A generic lambda, because each array has its own length and therefore its own type. A zero
    // count means some item, such as the last of its range, was never drawn.
    auto allSeen = [](const auto& counts) {
        for (int n : counts)
            if (n == 0) return false;
        return true;
    };
    EXPECT_TRUE(allSeen(backgrounds) && allSeen(diamonds) && allSeen(keychains) && allSeen(stickers));
    EXPECT_EQ(o.pouch_No, 4);
    EXPECT_EQ(o.pouch_Bg, 33);
    EXPECT_EQ(o.pouch_Sticker, 12);
    EXPECT_EQ(o.pouch_Diamond, 6);
    EXPECT_EQ(o.pouch_Keychain, 1);
}

// A list that cannot be right is read as the first-launch list, logged, and left in the store.
TEST(Order_Values, ADamagedListReadsAsKindZeroAndKeepsItsKeys) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
    };
    // The bad part is either the length or one entry. In the third case P0 is valid and only P1 is
    // out of range, yet the list must still come back as {0}.
    const Case cases[] = {
        {"negative length", {{"ListLength", -2}, {"P0", 0}}},
        {"absurd length", {{"ListLength", 2000000000}, {"P0", 0}}},
        {"kind above the last", {{"ListLength", 2}, {"P0", 0}, {"P1", 6}}},
        {"negative kind", {{"ListLength", 1}, {"P0", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_unique<MemoryPrefs>();
        for (const auto& [key, value] : c.stored)
            store->setInt(key, value);
        // Capturing starts before the Shop is built, because the damage is found and logged during
        // its load.
        LogCapture log;
        Shop shop(std::move(store));
        EXPECT_EQ(shop.order().pouchUnlock, std::vector<int>{0});
        EXPECT_TRUE(log.contains("pouch list is damaged"));
        // The fallback 12345 matches none of the stored values, so a key that was deleted fails
        // here as surely as one that was overwritten.
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(shop.prefs().getInt(key, 12345), value) << key;
        shop.order().Random_Values();
        EXPECT_EQ(shop.order()._pouch, 0);
    }
}

// A store whose writes start failing after a number of them: a kill halfway through saving.
class DyingPrefs final : public Prefs {
public:
    // Number of integer writes still allowed. The large start lets the scene load and save freely
    // until a test lowers it.
    int writesLeft = 1 << 30;
    MemoryPrefs inner;

    std::int32_t getInt(std::string_view k, std::int32_t f) const override { return inner.getInt(k, f); }
    std::string getString(std::string_view k, std::string_view f) const override {
        return inner.getString(k, f);
    }
    bool hasKey(std::string_view k) const override { return inner.hasKey(k); }
    void setInt(std::string_view k, std::int32_t v) override {
        // The count is tested before it drops: with 2 left, two writes succeed and the third
        // throws. It then stays below zero, so later writes fail too.
        if (writesLeft-- <= 0) throw std::runtime_error("killed");
        inner.setInt(k, v);
    }
    void setString(std::string_view k, std::string_view v) override { inner.setString(k, v); }
    void deleteKey(std::string_view k) override { inner.deleteKey(k); }
    void flush() override {}
    // Grouping is left to the inner store, while integer writes that fn makes through this object
    // still use up the allowance.
    void transaction(const std::function<void()>& fn) override { inner.transaction(fn); }
};

// Saving a longer list and dying after any number of writes leaves the old list or the new one
// in the store, never a length that counts entries not written.
TEST(Order_Values, SavingTheListIsAllOrNothing) {
    // The new list takes four integer writes, three entries and one length. Allowances 0 to 3
    // therefore stop before each of them in turn, and 4 lets the save finish.
    for (int writes = 0; writes <= 4; ++writes) {
        SCOPED_TRACE(writes);
        auto store = std::make_unique<DyingPrefs>();
        // Kept because ownership moves into the Shop; the pointer stays good while that Shop
        // lives, which is to the end of this pass.
        DyingPrefs* prefs = store.get();
        // Written to the inner store directly, so the old list {0, 3} is there before the Shop
        // loads it.
        prefs->inner.setInt("ListLength", 2);
        prefs->inner.setInt("P0", 0);
        prefs->inner.setInt("P1", 3);
        Shop shop(std::move(store));
        shop.order().pouchUnlock.push_back(5);
        // Set only after the Shop is built and the list is changed, so that the allowance is spent
        // by AddList alone.
        prefs->writesLeft = writes;
        try {
            shop.order().AddList();
        } catch (const std::runtime_error&) {
        }
        std::vector<int> saved = savedList(*prefs);
        EXPECT_TRUE(saved == (std::vector<int>{0, 3}) || saved == (std::vector<int>{0, 3, 5}))
            << testing::PrintToString(saved);
        if (writes >= 4) {
            EXPECT_EQ(saved, (std::vector<int>{0, 3, 5}));
        }
        // Every entry the length counts must exist as a key; a value read through a fallback would
        // not prove that it was written.
        for (int i = 0; i < SavedKeys::ListLength.read(*prefs); ++i)
            EXPECT_TRUE(prefs->hasKey("P" + std::to_string(i)));
    }
}

// Each agreeing pair is worth one point, and four of the five are enough, whichever one is
// missing.
TEST(Order_Values, FourAgreeingPairsMakeTheCustomerHappyThreeDoNot) {
    Shop shop;
    Order_Values& o = shop.order();
    o._pouch = 2, o._pouch_bg = 17, o._diamond = 4, o._keychain = 6, o._sticker = 9;
    // Which of the five choices agree: pouch, background, diamond, keychain, sticker.
    struct Case {
        std::array<bool, 5> agree;
        int points;
        bool happy;
    };
    const Case cases[] = {
        {{true, true, true, true, true}, 5, true},       {{false, true, true, true, true}, 4, true},
        {{true, false, true, true, true}, 4, true},      {{true, true, false, true, true}, 4, true},
        {{true, true, true, false, true}, 4, true},      {{true, true, true, true, false}, 4, true},
        {{true, true, true, false, false}, 3, false},    {{false, false, true, true, true}, 3, false},
        {{false, false, false, false, false}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.agree));
        // A choice that should disagree gets another number. For the first three-point case the
        // keychain is 0 against 6 and the sticker 13 against 9, leaving pouch, background and
        // diamond to score.
        o.pouch_No = c.agree[0] ? 2 : 0;
        o.pouch_Bg = c.agree[1] ? 17 : 16;
        o.pouch_Diamond = c.agree[2] ? 4 : 5;
        o.pouch_Keychain = c.agree[3] ? 6 : 0;
        o.pouch_Sticker = c.agree[4] ? 9 : 13;
        // Set to the opposite of the expected result, so Order_Check must write the flag for
        // unhappy customers as well as happy ones.
        GameManager::Instance->Customer_Happy = !c.happy;
        o.Order_Check();
        // The same order object serves all cases, so this also shows that points start again at
        // each check: 5 is followed by 4, not 9.
        EXPECT_EQ(o.points, c.points);
        EXPECT_EQ(GameManager::Instance->Customer_Happy, c.happy);
    }
}

// A sticker chosen for an earlier customer is still the choice, and counts when a later order
// asks for the same sticker.
TEST(Order_Values, AChoiceFromAnEarlierCustomerIsKept) {
    Shop shop;
    shop.h.engine().random().seed(3);
    Order_Values& o = shop.order();
    EXPECT_EQ(o.pouch_Sticker, 0) << "all choices are 0 at launch";
    // The control belongs to no scene; Click finds the order object through its static instance.
    Order_values_Check control;
    control.sticker = true;
    control.Click(7);
    o.Random_Values();
    o.Order_Check(); // the first customer leaves
    // Draws until sticker 7 is ordered, with a limit so that a draw that never yields it fails the
    // ASSERT instead of looping forever.
    for (int customer = 0; customer < 200 && o._sticker != 7; ++customer)
        o.Random_Values();
    ASSERT_EQ(o._sticker, 7) << "some later customer orders sticker 7";
    EXPECT_EQ(o.pouch_Sticker, 7);
    // One more than the order in each of the other four places, so none of them can agree and the
    // single point must come from the sticker.
    o.pouch_No = o._pouch + 1, o.pouch_Bg = o._pouch_bg + 1, o.pouch_Diamond = o._diamond + 1;
    o.pouch_Keychain = o._keychain + 1;
    o.Order_Check();
    EXPECT_EQ(o.points, 1) << "the kept sticker agrees";
}

// Each control records its one kind into its own choice; the first flag set decides, and a
// control with none records nothing.
TEST(Order_values_Check, EachFlagRecordsItsOwnChoice) {
    Shop shop;
    Order_Values& o = shop.order();
    struct Case {
        const char* what;
        std::array<bool, 5> flags; // pouch_no, pouch_Bg, diamond, sticker, keychain
        int Order_Values::*field;
    };
    const Case cases[] = {
        {"pouch", {true, false, false, false, false}, &Order_Values::pouch_No},
        {"background", {false, true, false, false, false}, &Order_Values::pouch_Bg},
        {"diamond", {false, false, true, false, false}, &Order_Values::pouch_Diamond},
        {"sticker", {false, false, false, true, false}, &Order_Values::pouch_Sticker},
        {"keychain", {false, false, false, false, true}, &Order_Values::pouch_Keychain},
        {"pouch before sticker", {true, false, false, true, false}, &Order_Values::pouch_No},
        {"diamond before keychain", {false, false, true, false, true}, &Order_Values::pouch_Diamond},
    };
    int Order_Values::*all[] = {&Order_Values::pouch_No, &Order_Values::pouch_Bg,
                                &Order_Values::pouch_Diamond, &Order_Values::pouch_Sticker,
                                &Order_Values::pouch_Keychain};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a 5 found afterwards was written by this Click. With pouch and
        // sticker both set, pouch_No becomes 5 and pouch_Sticker stays 0.
        for (auto f : all)
            o.*f = 0;
        Order_values_Check control;
        control.pouch_no = c.flags[0], control.pouch_Bg = c.flags[1], control.diamond = c.flags[2];
        control.sticker = c.flags[3], control.keychain = c.flags[4];
        control.Click(5);
        for (auto f : all)
            EXPECT_EQ(o.*f, f == c.field ? 5 : 0);
    }
    Order_values_Check none;
    // The last case left only 0 and 5 in the choices, so a 9 could come only from this press.
    none.Click(9);
    for (auto f : all)
        EXPECT_NE(o.*f, 9);
}

// Each sticker control asks for the interstitial pause on its first press only; another sticker
// control asks on its own first press, and other kinds of control never ask.
TEST(Order_values_Check, AStickerControlAsksForAnInterstitialOnItsFirstPressOnly) {
    Shop shop;
    Object* overlay = interstitialManager::instance->canvasObject;
    auto pressed = [&](Order_values_Check& control, int item) {
        // Hidden before every press, so the returned state tells whether this press showed it and
        // not an earlier one.
        overlay->setShown(false);
        control.Click(item);
        return overlay->shownSelf();
    };
    // Separate controls, because the first press is remembered by each control and not shared: the
    // second one still asks after the first has used up its turn.
    Order_values_Check first, second, diamond;
    first.sticker = second.sticker = true;
    diamond.diamond = true;
    EXPECT_TRUE(pressed(first, 3));
    EXPECT_FALSE(pressed(first, 5));
    EXPECT_FALSE(pressed(first, 3));
    EXPECT_EQ(shop.order().pouch_Sticker, 3) << "later presses still record";
    EXPECT_TRUE(pressed(second, 8));
    EXPECT_FALSE(pressed(diamond, 2));
    EXPECT_EQ(shop.order().pouch_Sticker, 8);

    interstitialManager::instance.clear(); // without the pacing object the press only records
    Order_values_Check third;
    third.sticker = true;
    third.Click(1);
    EXPECT_EQ(shop.order().pouch_Sticker, 1);
    // The flag is expected to be set even though there was no pacing object to ask.
    EXPECT_TRUE(third.oneTime);
}

} // namespace
} // namespace pp
