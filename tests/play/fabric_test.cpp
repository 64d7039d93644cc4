// The fabric station in the played workshop: the page's first fabric, the piece laid on the case,
// the cutter docked on the cut line and run under a resting finger, the case wearing the fabric,
// the background the order records, and the cut's ends that must not be lost or left running.
#include "app/app.h"
#include "casemaking/my_drag_script.h"
#include "platform/animator.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/headless_mixer.h"
#include "platform/image.h"
#include "platform/material.h"
#include "platform/paint_surface.h"
#include "platform/scroll_view.h"
#include "play/visit_steps.h"
#include "play/workshop_visit.h"
#include "shop/order_values.h"
#include "support/temp_folder.h"
#include "workshop/botom_bar_level2.h"
#include "workshop/cutter.h"
#include "workshop/gradient_colors.h"
#include "workshop/texture_cutter.h"
#include "workshop/textures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace pp {
namespace {

const std::string& work = test::fabricWork;

// A shape's workshop (4 unless given) with the stations open, the fabric page one tap away.
struct FabricVisit : test::WorkshopVisit {
    const int shape;
    const std::string shown; // the played case
    const std::string zone;  // its fabric zone

    explicit FabricVisit(int k = 4, double step = 1.0 / 60.0)
        : WorkshopVisit(k, step), shape(k), shown("Canvas/Workshop/GamePlay/Case/Case" + std::to_string(k)),
          zone(shown + "/Fabrics") {
        openUpTo(5);
    }

    Textures* station() { return Textures::instance; }
    Cutter* cutter() { return Cutter::Instance; }
    Texture_Cutter* blade() { return h.get<Texture_Cutter>(work + "Cutter/Blade"); }
    Object* piece() { return h.find(work + "DragFabric"); }
    Object* dots() { return h.find(zone + "/PlacedFabric/Dots"); }
    Image* look() { return h.find(shown)->get<Image>(); }
    TextureId wearing() { return look()->material->texture(Material::mainTex)->texture; }
    HeadlessMixer& mixer() { return static_cast<HeadlessMixer&>(h.engine().audio()); }
    bool barTakesTouches() { return BotomBarLevel2::Instance->get<CanvasGroup>()->blocksRaycasts; }
    int armed() {
        int n = 0;
        for (Object* d : dots()->children())
            n += d->get<BoxCollider>()->enabled();
        return n;
    }

    void open() {
        ASSERT_TRUE(h.tap("Canvas/Workshop/LeftMenuLevel2/Button[3]")) << h.lastError();
        h.seconds(0.8);
        ASSERT_TRUE(h.find("Textures")->shownInHierarchy());
    }
    // Fabric i scrolled into the window's middle and tapped; the piece laid on the case; the cutter
    // docked on the line with the finger resting; the cut run out; its break sat out.
    void choose(int i) {
        ASSERT_NO_FATAL_FAILURE(test::tapItem(h, "Textures", 35, i));
        h.seconds(0.4);
    }
    void lay() { test::layTheFabric(h, shape); }
    void dock() { test::dockTheCutter(h, shape); }
    bool cutToTheEnd() { return test::cutToTheEnd(h); }
    void sitOutTheBreak() { test::sitOutTheBreak(h); }
    int cutDots() {
        int n = 0;
        for (Object* d : dots()->children())
            n += d->localScale().y > 1.5f;
        return n;
    }
};

TEST(Fabric, ThePageOpensOnFabricZeroAndCountsTheStationOnce) {
    FabricVisit v;
    const int before = v.count();
    ASSERT_NO_FATAL_FAILURE(v.open());
    EXPECT_EQ(v.count(), before + 1) << "fabric 0 is chosen, and the station used, at once";
    EXPECT_EQ(v.station()->current_tex, 0);
    EXPECT_FLOAT_EQ(v.station()->Buttons[0]->get<Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(v.station()->Buttons[1]->get<Image>()->color.a, 0.5f);
    EXPECT_EQ(v.piece()->get<Image>()->sprite.texture, v.station()->Fabrics[0].texture);
    EXPECT_TRUE(v.h.find(work + "PieceHand")->shownInHierarchy());
    EXPECT_FALSE(v.h.find(work + "Cutter")->shownInHierarchy());
    BotomBarLevel2::Instance->GoBack();
    v.h.seconds(0.8);
    EXPECT_FALSE(v.h.find(work + "DragFabric")->shownInHierarchy()) << "the work goes with the page";
    ASSERT_NO_FATAL_FAILURE(v.open());
    EXPECT_EQ(v.count(), before + 1);
}

TEST(Fabric, ALaidPieceIsCutRoundAndTheCaseWearsTheFabric) {
    FabricVisit v;
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.choose(12));
    auto* surface = v.h.get<PaintSurface>(v.shown);
    surface->layer().stamp({100, 100}, 40, Color{1, 0, 0, 1});
    ASSERT_GT(surface->layer().paintedFraction(), 0);
    const TextureId raw = v.wearing();

    const size_t heard = v.mixer().played.total();
    ASSERT_NO_FATAL_FAILURE(v.lay());
    EXPECT_TRUE(std::any_of(v.mixer().played.begin(), v.mixer().played.end(),
                            [](const HeadlessMixer::Played& p) { return p.clip == "sfx_fabric_thump"; }));
    EXPECT_GT(v.mixer().played.total(), heard);
    EXPECT_FALSE(v.barTakesTouches()) << "the bar closed";
    EXPECT_FALSE(v.piece()->get<Image>()->enabled());
    const Vec3 anchor = v.h.find(v.zone + "/Anchor")->position();
    EXPECT_NEAR(v.piece()->position().x, anchor.x, 1e-4);
    EXPECT_NEAR(v.piece()->position().y, anchor.y, 1e-4);
    EXPECT_TRUE(v.h.find(v.zone + "/PlacedFabric")->shownInHierarchy());
    EXPECT_TRUE(v.h.find(work + "Cutter")->shownInHierarchy());
    EXPECT_EQ(v.armed(), 100) << "the cutter's arrival arms the line";
    EXPECT_TRUE(v.h.find(work + "Cutter")->get<MyDragScript>()->enabled());

    ASSERT_NO_FATAL_FAILURE(v.dock());
    ASSERT_TRUE(v.cutToTheEnd());
    EXPECT_GE(v.cutDots(), 98);
    EXPECT_EQ(v.blade()->counter, 0);
    EXPECT_FALSE(v.toolSounding()) << "the motor stops under the resting finger";
    EXPECT_FALSE(v.cutter()->resting());
    // 1.5 s after the last dot the case wears the fabric and the paint is gone; 1 s later the bar opens.
    ASSERT_TRUE(v.h.follow(work + "Cutter", 1.4));
    EXPECT_EQ(v.wearing(), raw) << "not yet";
    EXPECT_GT(surface->layer().paintedFraction(), 0);
    ASSERT_TRUE(v.h.follow(work + "Cutter", 0.15));
    EXPECT_FALSE(v.toolSounding()) << "nothing restarts the motor after the cut";
    ASSERT_TRUE(v.h.release());
    EXPECT_EQ(v.wearing(), v.station()->case_Texture[static_cast<size_t>(v.shape)][12].texture);
    EXPECT_FLOAT_EQ(surface->layer().paintedFraction(), 0);
    EXPECT_TRUE(v.h.find(v.shown + "/Trim")->shownInHierarchy());
    EXPECT_EQ(Order_Values::instance->pouch_Bg, 12) << "the background is what the case wears";
    v.h.seconds(0.9);
    EXPECT_FALSE(v.barTakesTouches());
    v.h.seconds(0.2);
    EXPECT_TRUE(v.barTakesTouches());
    ASSERT_NO_FATAL_FAILURE(v.sitOutTheBreak());

    // A second fabric needs 98 dots again; the cut piece lying there is not laid again.
    ASSERT_NO_FATAL_FAILURE(v.choose(20));
    EXPECT_FALSE(v.h.find(v.zone + "/PlacedFabric")->shownInHierarchy());
    EXPECT_NEAR(v.piece()->localPosition().x, v.piece()->get<MyDragScript>()->LocalPosition.x, 1e-3)
        << "the piece is back where it was made";
    EXPECT_TRUE(v.barTakesTouches()) << "choosing closes nothing";
    ASSERT_NO_FATAL_FAILURE(v.lay());
    EXPECT_EQ(v.armed(), 100);
    ASSERT_NO_FATAL_FAILURE(v.dock());
    ASSERT_TRUE(v.cutToTheEnd());
    ASSERT_TRUE(v.h.release());
    v.h.seconds(1.6);
    EXPECT_EQ(v.wearing(), v.station()->case_Texture[static_cast<size_t>(v.shape)][20].texture);
    EXPECT_EQ(Order_Values::instance->pouch_Bg, 20);
}

// The cutter runs while a finger rests on it, and halts, silent, when the finger is elsewhere.
TEST(Fabric, TheCutterRunsOnlyUnderARestingFinger) {
    FabricVisit v;
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.lay());
    ASSERT_NO_FATAL_FAILURE(v.dock());
    Object* tool = v.h.find(work + "Cutter");
    ASSERT_TRUE(v.h.follow(work + "Cutter", 0.5));
    EXPECT_TRUE(v.toolSounding());
    EXPECT_FLOAT_EQ(tool->get<Animator>()->speed, 1);
    // The finger kept still: the cutter runs out from under it and stops.
    v.h.frames(90);
    EXPECT_FALSE(v.toolSounding());
    EXPECT_FLOAT_EQ(tool->get<Animator>()->speed, 0);
    const Vec3 halted = tool->position();
    const int cut = v.blade()->counter;
    v.h.frames(30);
    EXPECT_EQ(tool->position(), halted);
    EXPECT_EQ(v.blade()->counter, cut);
    EXPECT_GT(cut, 5);
    ASSERT_TRUE(v.h.follow(work + "Cutter", 0.3));
    EXPECT_TRUE(v.toolSounding()) << "a finger back on it runs it on";
    EXPECT_GT(v.blade()->counter, cut);
    ASSERT_TRUE(v.h.release());
    v.h.frames(1);
    EXPECT_FALSE(v.toolSounding()) << "lifting the finger silences it";
    EXPECT_FLOAT_EQ(tool->get<Animator>()->speed, 0);
}

// Ends of a cut that must be neither lost nor left running.
TEST(Fabric, ACutEndsOnceAndIsNotLost) {
    enum class Ending { ThreeDotsInOneStep, PageHiddenAfterTheCut };
    for (Ending ending : {Ending::ThreeDotsInOneStep, Ending::PageHiddenAfterTheCut}) {
        SCOPED_TRACE(static_cast<int>(ending));
        FabricVisit v;
        ASSERT_NO_FATAL_FAILURE(v.open());
        ASSERT_NO_FATAL_FAILURE(v.choose(7));
        ASSERT_NO_FATAL_FAILURE(v.lay());
        if (ending == Ending::ThreeDotsInOneStep) {
            // Docked on dot 2, the blade meets dots 1 to 3 in its first step: from 96 that passes 98.
            v.blade()->counter = 96;
            ASSERT_TRUE(v.h.press(work + "Cutter"));
            ASSERT_TRUE(v.h.move(v.zone + "/PlacedFabric/Dots/Dot[2]", {}, 16));
            EXPECT_FALSE(v.cutter()->Colliderenable) << "the cut ended";
            EXPECT_EQ(v.blade()->counter, 0);
            ASSERT_TRUE(v.h.release());
        } else {
            ASSERT_NO_FATAL_FAILURE(v.dock());
            ASSERT_TRUE(v.cutToTheEnd());
            ASSERT_TRUE(v.h.release());
            v.h.seconds(0.7); // the cutter handed over; the station's second is running
            v.h.find("Textures")->setShown(false);
            v.h.frames(1);
        }
        v.h.seconds(2);
        EXPECT_EQ(v.wearing(), v.station()->case_Texture[static_cast<size_t>(v.shape)][7].texture)
            << "the fabric went on";
        EXPECT_EQ(Order_Values::instance->pouch_Bg, 7);
        EXPECT_FALSE(v.toolSounding());
    }
}

// Every shape's line: the cutter's run passes over its dots, so one run cuts the fabric on, at 60
// frames a second and at 20 (where the cutter moves furthest between two steps).
TEST(Fabric, EveryShapesCutLineIsCutInOneRun) {
    for (double fps : {60.0, 20.0})
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("shape " + std::to_string(k) + " at " + std::to_string(fps) + " fps");
            FabricVisit v(k, 1 / fps);
            ASSERT_NO_FATAL_FAILURE(v.open());
            ASSERT_NO_FATAL_FAILURE(v.lay());
            ASSERT_NO_FATAL_FAILURE(v.dock());
            const double began = v.h.engine().time().time;
            ASSERT_TRUE(v.cutToTheEnd());
            const auto& runs = v.h.find(work + "Cutter")->get<Animator>()->states;
            EXPECT_LT(v.h.engine().time().time - began, runs[static_cast<size_t>(k)].clip.length)
                << "within the first run";
            ASSERT_TRUE(v.h.release());
            v.h.seconds(1.6);
            EXPECT_EQ(v.wearing(), v.station()->case_Texture[static_cast<size_t>(k)][0].texture);
        }
}

// The background follows the last look put on, whichever station put it there.
TEST(Fabric, TheOrderRecordsTheLastLookAcrossFabricAndGradient) {
    FabricVisit v;
    ASSERT_NO_FATAL_FAILURE(v.open());
    EXPECT_EQ(Order_Values::instance->pouch_Bg, Order_Values::none) << "a visit starts with no background";
    Order_Values::instance->pouch_Bg = 99;
    v.h.seconds(1);
    EXPECT_EQ(Order_Values::instance->pouch_Bg, 99) << "a fabric chosen but never cut is not worn";
    ASSERT_NO_FATAL_FAILURE(v.choose(3));
    ASSERT_NO_FATAL_FAILURE(v.lay());
    ASSERT_NO_FATAL_FAILURE(v.dock());
    ASSERT_TRUE(v.cutToTheEnd());
    ASSERT_TRUE(v.h.release());
    v.h.seconds(2.6);
    EXPECT_EQ(Order_Values::instance->pouch_Bg, 3);
    ASSERT_NO_FATAL_FAILURE(v.sitOutTheBreak());

    // A gradient over it is the look now; gradients 5-7 are no background of an order.
    for (auto [gradient, recorded] : {std::pair{6, -1}, std::pair{1, 31}}) {
        GradientColors* g = GradientColors::Instance;
        g->object().setShown(true);
        g->ChangeGradient(gradient);
        g->DoneWork();
        EXPECT_EQ(Order_Values::instance->pouch_Bg, recorded);
        EXPECT_EQ(v.wearing(), g->Gradient[4].Gradients[static_cast<size_t>(gradient)].texture);
        g->object().setShown(false);
    }
    ASSERT_NO_FATAL_FAILURE(v.choose(9));
    ASSERT_NO_FATAL_FAILURE(v.lay());
    ASSERT_NO_FATAL_FAILURE(v.dock());
    ASSERT_TRUE(v.cutToTheEnd());
    ASSERT_TRUE(v.h.release());
    v.h.seconds(2.6);
    EXPECT_EQ(Order_Values::instance->pouch_Bg, 9);
    EXPECT_EQ(v.wearing(), v.station()->case_Texture[static_cast<size_t>(v.shape)][9].texture);
}

// The bench's pouch-picture covering and paint brush, played by hand.
TEST(Fabric, AScriptedPlayerCoversTheBenchPouchAndBrushesItsPrimerOff) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/workshop_bench.pps"}),
              0);
}

} // namespace
} // namespace pp
