#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shop/change_animation_state.h"
#include "shop/customer_scene.h"
#include "shop/male_female.h"
#include "shop/order_values.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

// The shop panel alone, in a scene named as the main menu (the idle pose flips there only).
struct Shop {
    test::FreshClassRefs refs;
    CustomerScene* panel = nullptr;
    Object* root = nullptr;
    std::string sceneName;
    Harness h{[this](SceneManager& s) {
        auto build = [this](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            scene.create("Order_Values")->add<Order_Values>();
            Object* player = scene.create("SoundManager");
            player->add<AudioSource>();
            player->add<SoundManager>()->SoundClips = {AudioClip{"click", 0.1}};
            Node canvas = Ui(scene).canvas("Canvas");
            Node p = canvas.child("CustomerScene").hidden();
            root = p;
            panel = p.add<CustomerScene>();
            for (int i = 0; i < 4; ++i) {
                Node c = p.child("Character" + std::to_string(i)).hidden();
                auto* mood = c.add<ChangeAnimationState>();
                c.add<Animator>();
                mood->Happy = c.child("Happy");
                mood->Sad = c.child("Sad").hidden();
                // The character greets as it walks in, in its own voice.
                auto* greets = c.add<maleFemale>();
                greets->audioObj = c.add<AudioSource>();
                greets->female = {"greet_female", 0.5};
                greets->male = {"greet_male", 0.5};
                greets->customer = true;
                panel->Characters.push_back(c);
            }
            for (int i = 0; i < 3; ++i) {
                panel->iWantThis.push_back(p.child("Want" + std::to_string(i)).hidden());
                panel->letMeCheck.push_back(p.child("Check" + std::to_string(i)).hidden());
            }
            panel->Order = p.child("Order").hidden();
            panel->pouchObjects = p.child("pouchObjects").hidden();
            panel->TapToStart = p.child("TapToStart").hidden();
            panel->RewardBtn = Node(scene, panel->TapToStart).child("RewardBtn");
            Node box = p.child("customerDialogue");
            panel->customerDialogue = box;
            Object* voice = box.child("Voice");
            auto* speaks = voice->add<maleFemale>();
            speaks->audioObj = voice->add<AudioSource>();
            speaks->female = {"voice_female", 1.0};
            speaks->male = {"voice_male", 1.0};
            speaks->customer = true;
            panel->userDialogue = p.child("userDialogue");
            for (int i = 0; i < 3; ++i)
                panel->avatarIcon.push_back(p.child("Avatar" + std::to_string(i)));
        };
        s.registerScene("MainMenu", build);
        s.registerScene("Elsewhere", build);
    }};
    explicit Shop(const char* scene = "MainMenu") : sceneName(scene) {}
    void open() {
        h.load(sceneName);
        h.frames(1);
        root->setShown(true);
        h.frames(1);
    }
    Prefs& prefs() { return h.engine().prefs(); }
    int pref(const char* key) { return prefs().getInt(key, 0); }
    bool shown(const char* name) { return h.find(name)->shownSelf(); }
    ChangeAnimationState& ch() {
        return *panel->Characters[static_cast<size_t>(panel->character)]->get<ChangeAnimationState>();
    }
    Animator& anim() { return *ch().get<Animator>(); }
    // The characters shown now.
    std::vector<int> showing() {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (panel->Characters[static_cast<size_t>(i)]->shownSelf()) out.push_back(i);
        return out;
    }
    int voices(const std::string& clip) {
        int n = 0;
        for (const auto& p : static_cast<HeadlessMixer&>(h.engine().audio()).played)
            n += p.clip == clip;
        return n;
    }
    // The customer arrives and tells the order: OK and Skip show.
    void orderTold() {
        panel->WalkFalse();
        h.seconds(12.1);
    }
    // The customer arrives, is skipped and walks out; the next one is drawn.
    void skipThrough() {
        orderTold();
        panel->SkipBtn();
        panel->NextCustomer();
        h.frames(1);
    }
};

// A fresh store: 1, 0, a VIP, 1, 0, the other VIP, and on; "count" moves at each arrival, so the
// skipped customers count, and each draw leaves its keys saved.
TEST(CustomerScene, EveryThirdArrivalIsAVipAndEachKindAlternates) {
    Shop t;
    t.open();
    std::vector<int> drawn;
    struct Keys {
        int count, customer, gender;
        bool vip;
    };
    std::vector<Keys> keys;
    for (int i = 0; i < 6; ++i) {
        drawn.push_back(t.panel->character);
        EXPECT_EQ(t.showing(), std::vector<int>{t.panel->character});
        keys.push_back({t.pref("count"), t.pref("Customer"), t.pref("customerGender"),
                        GameManager::Instance->VIPCustomer});
        t.skipThrough();
    }
    const int v = drawn[2];
    ASSERT_TRUE(v == 2 || v == 3) << v;
    EXPECT_EQ(drawn, (std::vector<int>{1, 0, v, 1, 0, 5 - v}));
    EXPECT_EQ(t.pref("VIPCustomer"), 5 - v);
    const int counts[] = {0, 1, 2, 0, 1, 2}; // before each arrival
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[static_cast<size_t>(i)].count, counts[i]);
        EXPECT_EQ(keys[static_cast<size_t>(i)].vip, counts[i] == 2);
        EXPECT_EQ(keys[static_cast<size_t>(i)].gender, drawn[static_cast<size_t>(i)] == 3 ? 1 : 0);
        if (counts[i] != 2) {
            EXPECT_EQ(keys[static_cast<size_t>(i)].customer, drawn[static_cast<size_t>(i)]);
        }
    }
    EXPECT_EQ(t.pref("count"), 0);
}

TEST(CustomerScene, ASavedOrdinaryCustomerIsFollowedByTheOther) {
    Shop t;
    t.prefs().setInt("Customer", 1);
    t.open();
    EXPECT_EQ(t.panel->character, 0);
}

// After a skipped VIP the next customer is ordinary and not flagged; nothing of the old one
// (bubbles, OK and Skip, the prompt, the card, the speech boxes) shows over the new walk-in, and
// the old dialogues do not come back.
TEST(CustomerScene, ASkipClearsThePanelForTheNextWalkIn) {
    Shop t;
    t.prefs().setInt("count", 2);
    t.open();
    ASSERT_TRUE(GameManager::Instance->VIPCustomer);
    t.orderTold();
    ASSERT_TRUE(t.shown("pouchObjects"));
    t.panel->SkipBtn();
    EXPECT_FALSE(t.ch().Happy->shownSelf()) << "the skipped customer leaves sad";
    EXPECT_TRUE(t.anim().getBool("Walk"));
    t.panel->NextCustomer();
    EXPECT_FALSE(GameManager::Instance->VIPCustomer);
    EXPECT_LT(t.panel->character, 2);
    t.h.seconds(20);
    for (const char* name : {"pouchObjects", "TapToStart", "customerDialogue", "userDialogue", "Order",
                             "Want0", "Want1", "Want2", "Check0", "Check1", "Check2"})
        EXPECT_FALSE(t.shown(name)) << name;
    EXPECT_TRUE(t.shown("RewardBtn")) << "the next customer can be accepted again";
    EXPECT_EQ(t.showing(), std::vector<int>{t.panel->character});
}

// Cancelling mid-dialogue ends the panel's routines: nothing of the order or the closing
// dialogue shows afterwards.
TEST(CustomerScene, CancellingEndsTheDialoguesAndHidesThem) {
    Shop t;
    t.open();
    t.orderTold();
    t.panel->allDoneMoveOnGame();
    t.h.seconds(1);
    t.panel->CancelOrder();
    t.h.seconds(10);
    for (const char* name :
         {"TapToStart", "customerDialogue", "userDialogue", "Want2", "Check2", "pouchObjects"})
        EXPECT_FALSE(t.shown(name)) << name;
    EXPECT_EQ(t.panel->Order->localScale().x, 0);
}

// The order dialogue's beats after the arrival, then OK: the closing dialogue and the prompt.
TEST(CustomerScene, TheDialogueRunsOnItsBeats) {
    Shop t;
    t.open();
    t.panel->WalkFalse();
    struct Beat {
        double at;
        const char* shown;
    };
    const Beat beats[] = {{0.1, "Want0"}, {2.6, "Check0"}, {5.1, "Want1"},
                          {5.1, "Order"}, {8.6, "Check1"}, {12.1, "pouchObjects"}};
    double now = 0;
    for (const Beat& b : beats) {
        t.h.seconds(b.at - now);
        now = b.at;
        EXPECT_TRUE(t.shown(b.shown)) << b.shown << " at " << b.at;
    }
    EXPECT_FALSE(t.shown("Want0"));
    EXPECT_FALSE(t.shown("customerDialogue"));
    t.panel->allDoneMoveOnGame();
    t.panel->allDoneMoveOnGame(); // a second press starts no second closing dialogue
    EXPECT_FALSE(t.shown("pouchObjects"));
    EXPECT_TRUE(t.shown("Check2"));
    t.h.seconds(2.6);
    EXPECT_TRUE(t.shown("Want2"));
    t.h.seconds(3.0);
    EXPECT_TRUE(t.shown("TapToStart"));
    EXPECT_FALSE(t.shown("customerDialogue"));
}

// A repeated end of the walk-in moves "count" once; OK before any arrival never shows the prompt.
TEST(CustomerScene, OneShotsActOnce) {
    Shop t;
    t.open();
    t.panel->allDoneMoveOnGame();
    t.h.seconds(6);
    EXPECT_FALSE(t.shown("TapToStart")) << "no customer has arrived yet";
    t.panel->NextCustomer();
    t.panel->WalkFalse();
    t.panel->WalkFalse();
    EXPECT_EQ(t.pref("count"), 1);
}

// The idle pose flips at each arrival in the main menu, and stays elsewhere.
TEST(CustomerScene, TheIdlePoseFlipsInTheMainMenuOnly) {
    for (const char* scene : {"MainMenu", "Elsewhere"}) {
        SCOPED_TRACE(scene);
        Shop t(scene);
        t.open();
        EXPECT_TRUE(t.anim().getBool("Walk"));
        t.panel->WalkFalse();
        EXPECT_FALSE(t.anim().getBool("Walk"));
        EXPECT_EQ(t.anim().getBool("Idle2"), std::string(scene) == "MainMenu");
    }
}

// The customer's speech box speaks in the voice of the customer now in the shop: saved before
// the box shows, so never the previous customer's.
TEST(CustomerScene, TheSpeechBoxSpeaksWithThisCustomersVoice) {
    Shop t;
    t.prefs().setInt("count", 2);
    t.prefs().setInt("VIPCustomer", 2); // the VIP drawn is 3, male
    t.prefs().setInt("customerGender", 0);
    t.open();
    ASSERT_EQ(t.panel->character, 3);
    t.panel->WalkFalse();
    t.h.frames(1);
    EXPECT_EQ(t.voices("voice_male"), 1);
    EXPECT_EQ(t.voices("voice_female"), 0);
}

// A voice on the character itself speaks as the character shows: "customerGender" is saved
// before, so the male VIP after an ordinary customer greets in the male voice.
TEST(CustomerScene, ACharacterGreetsInItsOwnVoice) {
    Shop t;
    t.prefs().setInt("count", 2);
    t.prefs().setInt("VIPCustomer", 2);
    t.prefs().setInt("customerGender", 0);
    t.open();
    ASSERT_EQ(t.panel->character, 3);
    EXPECT_EQ(t.voices("greet_male"), 1);
    EXPECT_EQ(t.voices("greet_female"), 0);
}

// Accepting twice, or accepting and then leaving, starts one wait for the case choice.
TEST(CustomerScene, AcceptingActsOnce) {
    Shop t;
    t.open();
    t.orderTold();
    t.panel->allDoneMoveOnGame();
    t.h.seconds(5.6);
    ASSERT_TRUE(t.shown("TapToStart"));
    t.panel->RewardedBtn();
    t.panel->RewardedBtn();
    t.panel->NextScene();
    t.panel->SkipBtn();
    EXPECT_EQ(t.panel->runningRoutines(), 1);
    EXPECT_FALSE(t.shown("RewardBtn"));
    EXPECT_FALSE(t.anim().getBool("Walk")) << "an accepted customer is not sent away";
}

// The voice: the player's key when user is set, else the customer's; 0 female, 1 male; silent
// with neither flag, an unknown value, or the sound effects switched off.
TEST(maleFemale, PlaysTheVoiceOfItsKey) {
    struct Case {
        bool user, customer;
        int userGender, customerGender;
        bool muted;
        const char* heard; // nullptr: silent
    };
    const Case cases[] = {
        {false, true, 0, 0, false, "voice_female"}, {false, true, 0, 1, false, "voice_male"},
        {true, false, 1, 0, false, "voice_male"},   {true, true, 0, 1, false, "voice_female"},
        {false, false, 1, 1, false, nullptr},       {false, true, 0, 1, true, nullptr},
        {false, true, 0, 5, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + std::to_string(c.customer) + std::to_string(c.userGender) +
                     std::to_string(c.customerGender) + std::to_string(c.muted));
        Shop t;
        t.open();
        t.prefs().setInt("userGender", c.userGender);
        t.prefs().setInt("customerGender", c.customerGender);
        SoundManager::Instance->SoundOff(c.muted);
        t.panel->customerDialogue->setShown(true);
        Object* voice = t.h.find("Voice");
        auto* speaks = voice->get<maleFemale>();
        speaks->user = c.user;
        speaks->customer = c.customer;
        const int before = t.voices("voice_female") + t.voices("voice_male");
        voice->setShown(false);
        voice->setShown(true);
        t.h.frames(1);
        const int female = t.voices("voice_female"), male = t.voices("voice_male");
        if (!c.heard) {
            EXPECT_EQ(female + male, before);
        } else {
            EXPECT_EQ(female + male, before + 1);
            EXPECT_EQ(speaks->audioObj->clip.name, c.heard);
        }
    }
}

} // namespace
} // namespace pp
