// The workshop as a player meets it: the case made on the line is cleaned in its three stages with
// the finger, four stations make Done usable, Done takes its photo and hands the pouch over, and
// the customer's screen takes it. In a contest, Done is a hand-in.
#include "app/app.h"
#include "casemaking/case_make_scenes.h"
#include "content/scenes.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/material.h"
#include "platform/object_helpers.h"
#include "platform/paint_surface.h"
#include "platform/particle_emitter.h"
#include "shell/game_manager.h"
#include "shell/menu_scenes.h"
#include "shell/toast.h"
#include "shop/order_values.h"
#include "shop/customer_order.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"
#include "workshop/gradient_colors.h"
#include "workshop/left_menu_level2.h"

#include <gtest/gtest.h>
#include <string>

namespace pp {
namespace {

const std::string menu = "Canvas/Workshop/LeftMenuLevel2/";

struct Visit {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    int shape = 2;
    std::string piece(const std::string& path) {
        return "Canvas/Workshop/GamePlay/Case/Case" + std::to_string(shape) +
               (path.empty() ? "" : "/" + path);
    }
    bool enabled(const std::string& path) {
        auto* b = h.get<Button>(path);
        return b && b->interactable() && b->object().shownInHierarchy();
    }
    // From the line's last step to the workshop of the mode.
    void fromTheLine(bool contest) {
        ASSERT_TRUE(h.load("CaseMaking"));
        GameManager::Instance->CaseSelect = shape;
        GameManager::Instance->MultiMode = contest;
        h.frames(2);
        CaseMakeScenes::instance->NextMenu();
        h.seconds(1.2);
        ASSERT_EQ(h.scenes().activeName(), contest ? "MultiMode" : "SimpleMode");
        h.seconds(1);
    }
    void spray() {
        ASSERT_TRUE(h.tap(menu + "Button[0]"));
        h.seconds(0.6);
        ASSERT_TRUE(h.press("Cleaner"));
        // The nozzle is up and left of the bottle's middle.
        for (int s = 0; s < 7; ++s) {
            ASSERT_TRUE(h.move(piece("Spots/Water[" + std::to_string(s) + "]"), {60, -120}, 10));
            h.seconds(0.4);
        }
        ASSERT_TRUE(h.release());
        h.seconds(2);
    }
    void rub() {
        ASSERT_TRUE(h.tap(menu + "Button[1]"));
        h.seconds(1);
        ASSERT_TRUE(h.press("Towel"));
        // Sweeps across the case along two lines, which between them pass over every drop.
        for (float line : {45.0f, -55.0f})
            for (int sweep = 0; sweep < 6; ++sweep) {
                ASSERT_TRUE(h.move(piece(""), {-340, line}, 8));
                ASSERT_TRUE(h.move(piece(""), {280, line}, 8));
            }
        ASSERT_TRUE(h.release());
        h.seconds(1.5);
    }
    void blow() {
        ASSERT_TRUE(h.tap(menu + "Button[2]"));
        h.seconds(0.8);
        ASSERT_TRUE(h.press("AirGun"));
        ASSERT_TRUE(h.move(piece("Wet"), {175, -40}, 10));
        h.seconds(10.5);
        ASSERT_TRUE(h.release());
        h.seconds(1.5);
    }
    // Opens station b and goes back; the paint (4) and gradient (5) stations count only once an
    // item is chosen.
    void station(int b) {
        ASSERT_TRUE(h.tap(menu + "Button[" + std::to_string(b) + "]"));
        h.seconds(0.8);
        if (b == 4) {
            ASSERT_TRUE(h.tap("Canvas/Workshop/UI/BottomMenu/Scroll/ColorPaint/Button[2]")) << h.lastError();
            h.seconds(0.6);
        }
        if (b == 5) {
            ASSERT_TRUE(h.tap("Canvas/Workshop/UI/BottomMenu/Scroll/GradientColors/Button[1]"))
                << h.lastError();
            h.seconds(0.6);
        }
        ASSERT_TRUE(h.tap("BackButton"));
        h.seconds(0.8);
    }
};

TEST(Workshop, AShopVisitFromTheLineToTheShopCounter) {
    Visit v;
    v.fromTheLine(false);
    EXPECT_TRUE(v.h.find(v.piece(""))->shownInHierarchy()) << "the round case, made on the line";
    ASSERT_NO_FATAL_FAILURE(v.spray());
    EXPECT_TRUE(v.enabled(menu + "Button[1]"));
    ASSERT_NO_FATAL_FAILURE(v.rub());
    EXPECT_FALSE(v.h.find(v.piece("Dirt/Dust"))) << "the dust went with the seventh drop";
    EXPECT_TRUE(v.enabled(menu + "Button[2]"));
    ASSERT_NO_FATAL_FAILURE(v.blow());
    EXPECT_FALSE(v.h.find(v.piece("Wet"))->shownSelf()) << "dry";
    EXPECT_FALSE(v.h.find(menu + "Button[0]")->shownSelf());

    for (int b : {3, 4, 5})
        v.station(b);
    EXPECT_FALSE(v.enabled(menu + "DoneButton"));
    ASSERT_TRUE(v.h.tap(menu + "Button[6]"));
    // The fourth station's page (glitter) opens 0.5 s after its press and counts at its first
    // choice; Done is usable in the next frame.
    v.h.seconds(0.5);
    EXPECT_FALSE(v.enabled(menu + "DoneButton"));
    ASSERT_TRUE(v.h.tap("Canvas/Workshop/UI/BottomMenu/Scroll/Glitter/Button[0]"));
    v.h.frames(1);
    EXPECT_TRUE(v.enabled(menu + "DoneButton"));
    EXPECT_EQ(GameManager::Instance->Count, 0);
    ASSERT_TRUE(v.h.tap("BackButton"));
    v.h.seconds(0.8);

    ASSERT_TRUE(v.h.tap(menu + "DoneButton"));
    EXPECT_FALSE(v.enabled(menu + "DoneButton")) << "one press";
    v.h.seconds(1.95);
    EXPECT_FALSE(v.h.find("Capture")->shownSelf());
    v.h.seconds(0.1);
    EXPECT_TRUE(v.h.find("Capture")->shownSelf());
    v.h.seconds(0.5);
    EXPECT_TRUE(LeftMenuLevel2::Instance->WinParticles.at(0)->isPlaying());
    v.h.seconds(6.9);
    EXPECT_FALSE(v.h.find("CustomerScene")->shownSelf());
    v.h.seconds(0.1);
    ASSERT_TRUE(v.h.find("CustomerScene")->shownInHierarchy());
    Object* handedOver = v.h.find("Case" + std::to_string(v.shape));
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->parent(), v.h.find("PhoneButton")) << "the case lies on the tray";
    EXPECT_EQ(handedOver->localScale().x, 2);

    // Handed over, the pouch goes with the tray; the workshop holds it no more, so leaving for
    // the shop counter tears the scene down cleanly.
    ASSERT_TRUE(v.h.tap("PhoneButton"));
    v.h.seconds(0.7);
    EXPECT_EQ(v.h.find("PhoneButton"), nullptr);
    CustomerOrder::Instance->NextCustomer();
    v.h.frames(2);
    EXPECT_EQ(v.h.scenes().activeName(), "MainMenu");
    EXPECT_EQ(MenuScenes::instance->PreviousMenu, 4) << "the shop counter";
}

TEST(Workshop, AContestHandInIsRefusedUntilAStationWasUsedAndPaysNothingYet) {
    Visit v;
    v.shape = 0;
    v.fromTheLine(true);
    // Straight to the decoration phase: the contest's rules are what is tested here.
    LeftMenuLevel2::Instance->CurrentButton = 3;
    LeftMenuLevel2::Instance->EnableButton();
    v.h.seconds(0.5); // the menu slides back in
    EXPECT_TRUE(v.enabled(menu + "DoneButton")) << "usable at once";
    ASSERT_TRUE(v.h.tap(menu + "DoneButton"));
    v.h.seconds(0.5);
    EXPECT_TRUE(v.h.find("NothingMade")->shownSelf()) << "nothing made yet";
    ASSERT_TRUE(v.h.tap("Canvas/Workshop/Overlay/NothingMade/Body/Ok"));
    v.h.seconds(0.5);
    EXPECT_FALSE(v.h.find("NothingMade")->shownSelf());
    EXPECT_TRUE(v.enabled(menu + "DoneButton"));
    EXPECT_TRUE(v.enabled(menu + "Button[3]")) << "the menu stays usable";
    EXPECT_FALSE(GameManager::Instance->Done);

    v.station(3);
    const int coins = v.h.engine().prefs().getInt("CoinCounter", 0);
    ASSERT_TRUE(v.h.tap(menu + "DoneButton"));
    v.h.seconds(1);
    EXPECT_TRUE(GameManager::Instance->Done);
    EXPECT_FALSE(v.enabled(menu + "DoneButton")) << "locked for good";
    EXPECT_TRUE(v.h.find("VS_Popup")->shownInHierarchy());
    EXPECT_EQ(v.h.find("Case0")->parent(), v.h.find("ReferenceCase")) << "the case faces the rival's";
    EXPECT_EQ(v.h.engine().prefs().getInt("CoinCounter", 0), coins) << "no payment before the result";
}

// The menu's own closing never hides it, so a station press's wait survives it.
TEST(Workshop, AStationOpensEvenWhenTheMenuClosesDuringItsWait) {
    Visit v;
    v.shape = 0;
    v.fromTheLine(false);
    LeftMenuLevel2::Instance->CurrentButton = 3;
    LeftMenuLevel2::Instance->EnableButton();
    v.h.seconds(0.5);
    ASSERT_TRUE(v.h.tap(menu + "Button[4]"));
    v.h.seconds(0.2);
    restartClip(&LeftMenuLevel2::Instance->object(), "Close");
    v.h.seconds(0.4);
    EXPECT_TRUE(v.h.find("ColorPaint")->shownInHierarchy()) << "the page opened";
    EXPECT_TRUE(LeftMenuLevel2::Instance->object().shownInHierarchy());
}

TEST(Workshop, AScriptedShopVisitFromTheHomePanelToTheShopCounter) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/cleaning_visit.pps"}),
              0);
}

// Into the workshop through the line with the banner up, on a 9:16, a taller and a wider window:
// the top row, the left menu, Done, each tool in the hand and the bar are never under the banner.
TEST(Workshop, AScriptedPlayerSeesEveryToolTheMenuAndDoneAboveTheBannerAtEveryAspect) {
    for (const char* window : {"1080x1920", "1080x2400", "1440x1920"}) {
        test::TempFolder folder("pp-play");
        EXPECT_EQ(runApp({"--headless", "--window", window, "--data-dir", folder.path.string(), "--script",
                          PP_TEST_DATA "/workshop_with_banner.pps"}),
                  0)
            << window;
    }
}

TEST(Workshop, AScriptedVisitDecoratesWithGlitterAndPatterns) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/decorate_visit.pps"}),
              0);
}

// A whole decorated visit of shape 1: cleaned, then a gradient (the background), a paint stroke,
// a glitter stroke, pattern 3, and a sticker, a diamond and a keychain each dragged, zoomed and
// confirmed, with a second sticker tried and removed. Done compares what the pouch carries with
// the order, and the case handed over is the decorated case itself.
TEST(Workshop, ADecoratedPouchIsComparedAndHandedOverAsItWasDecorated) {
    struct Case {
        int off; // order values the pouch does not match
        int points;
        bool happy;
    };
    for (const Case c : {Case{0, 5, true}, Case{1, 4, true}, Case{2, 3, false}}) {
        SCOPED_TRACE(c.off);
        Visit v;
        v.shape = 1;
        const std::string bar = "Canvas/Workshop/UI/BottomMenu/Scroll/";
        const std::string pending = "Canvas/Workshop/GamePlay/InstantiatePoint/Decoration";
        // A pause point's break, then its interstitial (when one is ready), closed.
        auto pausePoint = [&v] {
            v.h.seconds(6.5);
            if (Object* close = v.h.find("AdScreen/Card/Close"); close && close->shownInHierarchy()) {
                ASSERT_TRUE(v.h.tap("AdScreen/Card/Close"));
            }
            v.h.seconds(0.5);
        };
        auto back = [&v] {
            ASSERT_TRUE(v.h.tap("BackButton")) << v.h.lastError();
            v.h.seconds(0.8);
        };
        auto open = [&v](int b) {
            ASSERT_TRUE(v.h.tap(menu + "Button[" + std::to_string(b) + "]")) << v.h.lastError();
            v.h.seconds(0.8);
        };
        // The pending decoration dragged by `by` from the case's middle, zoomed and confirmed.
        auto place = [&](Vec2 by, const char* zoom) {
            ASSERT_TRUE(v.h.press(pending + "/Picture")) << v.h.lastError();
            ASSERT_TRUE(v.h.move(v.piece(""), by, 10));
            ASSERT_TRUE(v.h.release());
            ASSERT_TRUE(v.h.tap(pending + "/Options/" + zoom)) << v.h.lastError();
            v.h.seconds(0.3);
            ASSERT_TRUE(v.h.tap(pending + "/Options/Ok")) << v.h.lastError();
            v.h.seconds(0.5);
        };

        ASSERT_NO_FATAL_FAILURE(v.fromTheLine(false));
        pausePoint();
        ASSERT_NO_FATAL_FAILURE(v.spray());
        ASSERT_NO_FATAL_FAILURE(v.rub());
        pausePoint();
        ASSERT_NO_FATAL_FAILURE(v.blow());
        pausePoint();
        Order_Values& order = *Order_Values::instance;
        order.pouch_No = 1; // the case panel's choice, which this visit skipped

        open(5); // gradient 1 resting on the case: the background, fabric 31
        ASSERT_TRUE(v.h.tap(bar + "GradientColors/Button[1]"));
        v.h.seconds(0.4);
        ASSERT_TRUE(v.h.press("GradientBottle"));
        ASSERT_TRUE(v.h.move(v.piece(""), {40, -40}));
        v.h.seconds(5.2);
        ASSERT_TRUE(v.h.release());
        back();
        open(4); // a paint stroke
        ASSERT_TRUE(v.h.tap(bar + "ColorPaint/Button[2]"));
        v.h.seconds(0.6);
        ASSERT_TRUE(v.h.press("Supray"));
        ASSERT_TRUE(v.h.move(v.piece(""), {-150, 60}));
        ASSERT_TRUE(v.h.move(v.piece(""), {150, -60}, 24));
        ASSERT_TRUE(v.h.release());
        back();
        open(6); // a glitter stroke
        ASSERT_TRUE(v.h.tap(bar + "Glitter/Button[1]"));
        v.h.seconds(0.7);
        ASSERT_TRUE(v.h.press("Canvas/Workshop/GamePlay/GlitterBrush/Picture"));
        ASSERT_TRUE(v.h.move(v.piece(""), {-120, -60}, 10));
        ASSERT_TRUE(v.h.move(v.piece(""), {120, -60}, 10));
        ASSERT_TRUE(v.h.release());
        back();
        open(7); // pattern 3
        ASSERT_TRUE(v.h.tap(bar + "Patterns/Button[3]"));
        v.h.seconds(0.7);
        back();
        pausePoint();
        open(8); // sticker 3 placed (a sticker's first press is a pause point), sticker 1 removed
        ASSERT_TRUE(v.h.tap(bar + "Stickers/Button[3]"));
        pausePoint();
        ASSERT_NO_FATAL_FAILURE(place({-70, -40}, "ZoomIn"));
        ASSERT_TRUE(v.h.tap(bar + "Stickers/Button[1]")) << v.h.lastError();
        pausePoint();
        ASSERT_TRUE(v.h.tap(pending + "/Options/Remove"));
        v.h.seconds(0.5);
        back();
        open(9); // diamond 2
        ASSERT_TRUE(v.h.tap(bar + "Diamonds/Button[2]"));
        v.h.seconds(0.3);
        ASSERT_NO_FATAL_FAILURE(place({60, 60}, "ZoomOut"));
        back();
        open(10); // keychain 3
        ASSERT_TRUE(v.h.tap(bar + "KeyChains/Button[3]"));
        v.h.seconds(0.3);
        ASSERT_NO_FATAL_FAILURE(place({150, 150}, "ZoomIn"));
        back();

        order._pouch = 1, order._pouch_bg = 31, order._sticker = 3;
        order._diamond = c.off >= 2 ? 5 : 2;
        order._keychain = c.off >= 1 ? 4 : 3;
        ASSERT_TRUE(v.enabled(menu + "DoneButton"));
        ASSERT_TRUE(v.h.tap(menu + "DoneButton"));
        EXPECT_EQ(order.points, c.points);
        EXPECT_EQ(GameManager::Instance->Customer_Happy, c.happy);
        pausePoint();
        v.h.seconds(3.5);
        ASSERT_TRUE(v.h.find("CustomerScene")->shownInHierarchy());
        v.h.seconds(0.8); // the tray slides in

        // On the tray: the case with its look, its paint and glitter, pattern 3 and the three
        // decorations, none of them still in its frame.
        Object* handed = v.h.find("PhoneButton")->child("Case1");
        ASSERT_TRUE(handed);
        const Sprite look = *handed->get<Image>()->material->texture(Material::mainTex);
        EXPECT_EQ(look.texture, GradientColors::Instance->Gradient.at(1).Gradients.at(1).texture);
        EXPECT_GT(handed->get<PaintSurface>()->layer().paintedFraction(), 0.02f);
        EXPECT_TRUE(handed->child("Pattern/Pattern3")->shownSelf());
        Object* decorations = handed->child("Decorations");
        ASSERT_EQ(decorations->children().size(), 3u);
        for (Object* d : decorations->children())
            EXPECT_EQ(d->children().size(), 1u) << "no options frame";
        for (Object* d : v.h.find("InstantiatePoint")->children())
            EXPECT_NE(d->tag, "IntanceObject") << "none pending";

        // Handed over, the customer smiles at four or five matches and frowns at three.
        ASSERT_TRUE(v.h.tap("Canvas/Workshop/CustomerScene/PhoneButton"));
        v.h.seconds(1.2);
        EXPECT_EQ(v.h.find("levelFailed")->shownSelf(), !c.happy);
    }
}

} // namespace
} // namespace pp
