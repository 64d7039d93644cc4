// The paint station in the played workshop: the bottles and their timings, a stroke of the spray
// across the case (paint inside its outline only), the sponge, and the spray and the choice cut
// short by leaving the page.
#include "app/app.h"
#include "casemaking/case_make_scenes.h"
#include "casemaking/my_drag_script.h"
#include "content/scenes.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/material.h"
#include "platform/paint_surface.h"
#include "platform/particle_emitter.h"
#include "platform/scroll_view.h"
#include "platform/touch_painter.h"
#include "play/visit_steps.h"
#include "play/workshop_visit.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shop/order_values.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"
#include "workshop/botom_bar_level2.h"
#include "workshop/color_paint.h"
#include "workshop/gradient_colors.h"
#include "workshop/left_menu_level2.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace pp {
namespace {

const std::string page = "Canvas/Workshop/UI/BottomMenu/Scroll/ColorPaint/";
const std::string caseFour = "Canvas/Workshop/GamePlay/Case/Case4";

bool same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// The workshop of shape 4 from the line, its paint station open (the cleaning is its own test).
struct PaintVisit : test::WorkshopVisit {
    ColorPaint* station = nullptr;
    TouchPainter* painter = nullptr;
    PaintSurface* surface = nullptr;

    explicit PaintVisit(double step = 1.0 / 60.0) : WorkshopVisit(4, step) {
        openUpTo(4);
        station = h.get<ColorPaint>("ColorPaint");
        painter = h.get<TouchPainter>("Supray");
        surface = h.get<PaintSurface>(caseFour);
    }
    void open() {
        ASSERT_TRUE(h.tap("Canvas/Workshop/LeftMenuLevel2/Button[4]")) << h.lastError();
        h.seconds(0.8);
        ASSERT_TRUE(h.find("ColorPaint")->shownInHierarchy());
    }
    // Scrolls the page (as a finger drags it) until bottle i is in the window's middle, and taps it.
    void choose(int i) {
        const float left = std::clamp(200.0f * static_cast<float>(i + 1) - 300.0f, 0.0f, 1400.0f);
        h.get<ScrollView>("Canvas/Workshop/UI/BottomMenu/Scroll")->setNormalizedPosition(left / 1400);
        ASSERT_TRUE(h.tap(page + "Button[" + std::to_string(i) + "]")) << h.lastError();
    }
    float opacity(int i) { return station->Buttons.at(static_cast<size_t>(i))->get<Image>()->color.a; }
};

TEST(Paint, BottlesOpenOnTheFirstAndAChoiceTakesItsTime) {
    PaintVisit v;
    const int before = v.count();
    ASSERT_NO_FATAL_FAILURE(v.open());
    EXPECT_EQ(v.count(), before) << "opening counts nothing";
    EXPECT_FLOAT_EQ(v.opacity(0), 1) << "bottle 0 highlighted";
    EXPECT_FLOAT_EQ(v.opacity(1), 0.5f);
    EXPECT_FALSE(v.h.find("Supray")->shownInHierarchy()) << "no spray before a colour";

    ASSERT_NO_FATAL_FAILURE(v.choose(3));
    EXPECT_EQ(v.count(), before + 1);
    EXPECT_TRUE(v.h.find("Supray")->shownInHierarchy());
    // The particles take the colour at once, the paint and the bottle's picture 0.5 s later.
    EXPECT_TRUE(same(v.station->Particles->system().settings().startColor, v.station->PaintColor[3]));
    v.h.seconds(0.45);
    EXPECT_TRUE(same(v.painter->brush.color, v.station->PaintColor[0])) << "still the old paint";
    v.h.seconds(0.1);
    EXPECT_TRUE(same(v.painter->brush.color, v.station->PaintColor[3]));
    EXPECT_EQ(v.station->BottleColor->sprite.texture, v.station->BottleColors[3].texture);
    EXPECT_EQ(v.station->ColorNo->sprite.texture, v.station->ColorCode[3].texture);
    // Refused until 1.5 s after the choice; the first use counted once.
    ASSERT_NO_FATAL_FAILURE(v.choose(5));
    v.h.seconds(0.6);
    EXPECT_TRUE(same(v.painter->brush.color, v.station->PaintColor[3])) << "refused while busy";
    v.h.seconds(0.4);
    ASSERT_NO_FATAL_FAILURE(v.choose(5));
    v.h.seconds(0.55);
    EXPECT_TRUE(same(v.painter->brush.color, v.station->PaintColor[5]));
    EXPECT_EQ(v.count(), before + 1);
}

TEST(Paint, AStrokePaintsInsideTheCaseAndTheSpongeWipesItOff) {
    PaintVisit v;
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.choose(6));
    v.h.seconds(0.6);
    const PaintLayer& layer = v.surface->layer();
    ASSERT_TRUE(layer.hasMask()) << "paint keeps to the case's outline";
    ASSERT_TRUE(v.h.press("Supray"));
    ASSERT_TRUE(v.h.move(caseFour, {-200, 0}));
    EXPECT_TRUE(v.toolSounding());
    EXPECT_TRUE(v.station->Particles->system().isEmitting());
    ASSERT_TRUE(v.h.move(caseFour, {200, 0}, 30));
    ASSERT_TRUE(v.h.release());
    v.h.frames(1);
    EXPECT_FALSE(v.toolSounding());
    EXPECT_FALSE(v.station->Particles->system().isEmitting());
    EXPECT_FALSE(v.painter->enabled());

    // Along the middle row: painted where the case is, bare where it is not.
    auto outline = v.h.engine().picturePixels(v.h.find(caseFour)->get<Image>()->drawnSprite().texture);
    ASSERT_TRUE(outline);
    const int row = layer.height() / 2;
    int inside = 0, painted = 0;
    for (int x = 0; x < layer.width(); ++x) {
        const int ox = x * outline->width / layer.width(), oy = row * outline->height / layer.height();
        const uint8_t caseAlpha = outline->pixel(ox, oy).a;
        if (caseAlpha == 0) {
            EXPECT_EQ(layer.pixel(x, row).a, 0) << "outside the case at " << x;
        }
        if (caseAlpha == 255 && x > layer.width() / 8 && x < layer.width() * 7 / 8) {
            ++inside;
            painted += layer.pixel(x, row).a > 200;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(painted, inside) << "one unbroken band across the case";
    const Rgba8 mid = layer.pixel(layer.width() / 2, row);
    EXPECT_NEAR(mid.b / 255.0f, v.station->PaintColor[6].b, 0.02f) << "in the chosen colour";
    const float band = layer.paintedFraction();
    EXPECT_GT(band, 0.05f);
    EXPECT_LT(band, 0.4f) << "a band, not the whole case";

    // After the release a finger drawn across the case (which takes no touches) paints no more.
    const Vec2 centre = v.h.screenPoint(*v.h.find(caseFour));
    ASSERT_TRUE(v.h.dragBetween(centre, centre + Vec2{0, 150 * v.h.engine().screen().scaleFactor()}, 10));
    EXPECT_FLOAT_EQ(layer.paintedFraction(), band);

    auto* look = v.h.find(caseFour)->get<Image>()->material.get();
    const auto before = look->texture(Material::mainTex);
    v.h.get<ScrollView>("Canvas/Workshop/UI/BottomMenu/Scroll")->setNormalizedPosition(0);
    ASSERT_TRUE(v.h.tap(page + "RemovePaint")) << v.h.lastError();
    EXPECT_FLOAT_EQ(layer.paintedFraction(), 0);
    ASSERT_TRUE(before && look->texture(Material::mainTex));
    EXPECT_EQ(look->texture(Material::mainTex)->texture, before->texture) << "the look stays";
}

// Leaving the page mid-choice or mid-stroke loses nothing and leaves nothing running.
TEST(Paint, LeavingThePageFinishesTheChoiceAndLetsGoOfTheSpray) {
    PaintVisit v;
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.choose(2));
    v.h.seconds(0.1);
    BotomBarLevel2::Instance->GoBack();
    v.h.seconds(0.8);
    EXPECT_FALSE(v.h.find("ColorPaint")->shownInHierarchy());
    EXPECT_TRUE(same(v.painter->brush.color, v.station->PaintColor[2])) << "the colour shown is painted";
    EXPECT_EQ(v.station->BottleColor->sprite.texture, v.station->BottleColors[2].texture);
    ASSERT_NO_FATAL_FAILURE(v.open());
    EXPECT_TRUE(v.h.find("Supray")->shownInHierarchy()) << "the spray comes back with its page";
    ASSERT_NO_FATAL_FAILURE(v.choose(7));
    v.h.seconds(0.6);
    EXPECT_TRUE(same(v.painter->brush.color, v.station->PaintColor[7])) << "a choice is taken again";

    // The page hides under a held spray: sound, painter and particles stop with it.
    ASSERT_TRUE(v.h.press("Supray"));
    ASSERT_TRUE(v.h.move(caseFour, {0, 0}));
    ASSERT_TRUE(v.toolSounding());
    v.h.find("ColorPaint")->setShown(false);
    v.h.frames(1);
    EXPECT_FALSE(v.toolSounding());
    EXPECT_FALSE(v.painter->enabled());
    EXPECT_FALSE(v.station->Particles->system().isEmitting());
    const float painted = v.surface->layer().paintedFraction();
    ASSERT_TRUE(v.h.move(caseFour, {100, 100}));
    ASSERT_TRUE(v.h.release());
    EXPECT_FLOAT_EQ(v.surface->layer().paintedFraction(), painted) << "nothing paints under later touches";
}

// The gradient station in the same workshop: page 5, its bottle resting on the case.
struct GradientVisit : PaintVisit {
    using PaintVisit::PaintVisit;
    GradientColors* gradients() { return GradientColors::Instance; }
    Image* picture() { return gradients()->GradientImg.at(4); }
    Object* bottle() { return h.find("GradientBottle"); }
    void openGradients() {
        openUpTo(5);
        ASSERT_TRUE(h.tap("Canvas/Workshop/LeftMenuLevel2/Button[5]")) << h.lastError();
        h.seconds(0.8);
    }
    // Scrolls gradient i into the window's middle, as a finger drags the page, and taps it.
    void pick(int i) { test::tapItem(h, "GradientColors", 8, i); }
    // The bottle's reach (up and left of its nozzle) over the case's middle, or well away.
    void onTheCase() {
        Vec3 at = h.find(caseFour)->position();
        bottle()->setPosition({at.x + 0.4f, at.y - 0.4f, at.z});
    }
    void offTheCase() { bottle()->setPosition({-4.5f, -3, 0}); }
};

TEST(Gradient, ThePageOpensOnLabelZeroAndTheBottleWaitsForAChoice) {
    GradientVisit v;
    const int before = v.count();
    ASSERT_NO_FATAL_FAILURE(v.openGradients());
    GradientColors* g = v.gradients();
    EXPECT_EQ(v.count(), before);
    for (Object* b : g->Buttons)
        EXPECT_FLOAT_EQ(b->get<Image>()->color.a, 0.5f) << "no highlight";
    EXPECT_EQ(g->No_Gradient->sprite.texture, g->GradientNo[0].texture);
    EXPECT_EQ(g->GradientBottle->sprite.texture, g->GradientSticker[0].texture);
    EXPECT_TRUE(v.bottle()->shownInHierarchy());
    EXPECT_FALSE(v.bottle()->get<MyDragScript>()->enabled()) << "locked until a choice";
    // Resting on the case unarmed applies nothing.
    v.onTheCase();
    v.h.seconds(1);
    EXPECT_FLOAT_EQ(v.picture()->color.a, 0);
}

// The fade runs on physics steps: the same after 2 s whatever the frame rate, held off the case.
TEST(Gradient, FadesInAtTheSameRateAtAnyFrameRateOnlyWhileOnTheCase) {
    for (double fps : {30.0, 120.0}) {
        SCOPED_TRACE(fps);
        GradientVisit v(1.0 / fps);
        ASSERT_NO_FATAL_FAILURE(v.openGradients());
        ASSERT_NO_FATAL_FAILURE(v.pick(2));
        v.h.frames(1);
        EXPECT_TRUE(v.gradients()->ch) << "the bar closes on the first overlap, not on the choice";
        v.onTheCase();
        v.h.seconds(2);
        EXPECT_FALSE(v.gradients()->ch);
        EXPECT_NEAR(v.picture()->color.a, 0.40f, 0.01f);
        v.offTheCase();
        v.h.seconds(1);
        EXPECT_NEAR(v.picture()->color.a, 0.40f, 0.01f) << "held off the case";
    }
}

TEST(Gradient, AppliedAfterFourPointNineSecondsItBecomesTheLookAndTakesThePaintOff) {
    GradientVisit v;
    // Paint first.
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.choose(1));
    v.h.seconds(0.6);
    ASSERT_TRUE(v.h.press("Supray"));
    ASSERT_TRUE(v.h.move(caseFour, {-100, 0}));
    ASSERT_TRUE(v.h.move(caseFour, {100, 0}));
    ASSERT_TRUE(v.h.release());
    ASSERT_GT(v.surface->layer().paintedFraction(), 0);
    BotomBarLevel2::Instance->GoBack();
    v.h.seconds(0.8);

    ASSERT_NO_FATAL_FAILURE(v.openGradients());
    const int before = v.count();
    ASSERT_NO_FATAL_FAILURE(v.pick(6));
    EXPECT_EQ(v.count(), before + 1);
    v.onTheCase();
    v.h.seconds(4.85);
    Material* look = v.h.find(caseFour)->get<Image>()->material.get();
    const Sprite wanted = v.gradients()->Gradient.at(4).Gradients.at(6);
    EXPECT_NE(look->texture(Material::mainTex)->texture, wanted.texture) << "not yet";
    EXPECT_GT(v.picture()->color.a, 0.9f);
    v.h.seconds(0.1);
    EXPECT_EQ(look->texture(Material::mainTex)->texture, wanted.texture);
    EXPECT_FLOAT_EQ(v.picture()->color.a, 0) << "the picture goes clear";
    EXPECT_FLOAT_EQ(v.surface->layer().paintedFraction(), 0) << "the paint went";
    EXPECT_TRUE(v.h.find(caseFour + "/Trim")->shownSelf()) << "the trim lies over paint from now on";
    EXPECT_FALSE(v.picture()->get<BoxCollider>()->enabled());
    EXPECT_FALSE(v.bottle()->get<MyDragScript>()->enabled()) << "locked until the next choice";
    v.h.seconds(2);
    EXPECT_FLOAT_EQ(v.picture()->color.a, 0) << "further overlap does nothing";
    EXPECT_EQ(Order_Values::instance->pouch_Bg, -1) << "gradient 6 is no background of an order";
    // A new choice re-arms it; gradient 0 is the order's background 30.
    ASSERT_NO_FATAL_FAILURE(v.pick(0));
    EXPECT_TRUE(v.bottle()->get<MyDragScript>()->enabled());
    EXPECT_TRUE(v.picture()->get<BoxCollider>()->enabled());
    v.h.seconds(5);
    EXPECT_EQ(look->texture(Material::mainTex)->texture,
              v.gradients()->Gradient.at(4).Gradients.at(0).texture);
    EXPECT_EQ(Order_Values::instance->pouch_Bg, 30);
}

TEST(Paint, AScriptedPlayerCleansTheCaseAndSpraysIt) {
    test::TempFolder folder("pp-play");
    EXPECT_EQ(runApp({"--headless", "--scene", "SimpleMode", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/fabric_paint.pps"}),
              0);
}

} // namespace
} // namespace pp
