// The glitter station and its brush: the chosen glitter reaches the stamp 0.5 s after the choice
// and the next choice is taken 1.5 s after one; the brush paints while pressed, sounds only while
// dragged, and lets go when hidden mid-press; a page hidden mid-choice leaves nothing pending.
#include "platform/touch_painter.h"
#include "workshop/glitter_brush.h"
#include "workshop/glitters.h"
#include "workshop_fixture.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

struct GlitterPage {
    Workshop w;
    Glitters* station = nullptr;
    Object* page = nullptr;
    Object* brush = nullptr;
    TouchPainter* painter = nullptr;

    GlitterPage() {
        // Each glitter picture reads as a small tile of its own.
        w.h.engine().setPictureReader([](TextureId) { return PixelImage(4, 4); });
        w.find("Canvas/BottomMenu")->setShown(true);
        page = w.h.engine().spawn(
            [&](Scene& sc, Object* parent) -> Object* {
                Node p = Ui(sc).wrap(parent).child("Glitter").size(1000, 250);
                station = p.add<Glitters>();
                station->Border = {plain("frame"), plain("frame_selected")};
                for (int i = 0; i < 3; ++i) {
                    station->Buttons.push_back(
                        itemButton(p, "Item" + std::to_string(i), {-300.0f + 200 * i, 0}));
                    station->GlitterTexture.push_back(plain(("glitter_" + std::to_string(i)).c_str()));
                }
                Node b = Ui(sc).wrap(w.find("Canvas")).image("Brush").size(80, 80).at(-300, 300).hidden();
                painter = b.add<TouchPainter>();
                b.add<GlitterBrush>();
                clips(b, {"Open", "Close"});
                station->GlitterBrush = b;
                brush = b;
                return p;
            },
            w.find("Canvas/BottomMenu/View"));
        w.h.frames(1);
    }
    std::shared_ptr<const PixelImage> glitter(int i) {
        return w.h.engine().picturePixels(station->GlitterTexture[static_cast<size_t>(i)].texture);
    }
};

TEST(Glitters, TheStampChangesHalfASecondAfterAChoiceAndChoicesAreTaken1point5SecondsApart) {
    GlitterPage g;
    g.station->ChangeTexture(0);
    g.w.h.frames(1);
    EXPECT_TRUE(g.brush->shownSelf()) << "a choice brings the brush";
    EXPECT_EQ(g.w.game().Count, 1);
    g.w.h.seconds(1.6);
    ASSERT_EQ(g.painter->brush.texture, g.glitter(0));
    EXPECT_EQ(g.painter->brush.fit, TextureFit::Tile);

    g.station->ChangeTexture(1);
    struct Step {
        double until; // seconds after the choice of glitter 1
        int stamp;    // the glitter a stroke lays then
        bool taken;   // a choice of glitter 2 then is taken
    };
    double t = 0;
    for (const Step& s : std::vector<Step>{{0.3, 0, false}, {0.6, 1, false}, {1.45, 1, false}}) {
        SCOPED_TRACE(s.until);
        g.w.h.seconds(s.until - t);
        t = s.until;
        EXPECT_EQ(g.painter->brush.texture, g.glitter(s.stamp));
        EXPECT_FALSE(g.station->check) << "choices are refused till 1.5 s";
    }
    g.w.h.seconds(0.1);
    EXPECT_TRUE(g.station->check);
    g.station->ChangeTexture(2);
    g.w.h.seconds(0.6);
    EXPECT_EQ(g.painter->brush.texture, g.glitter(2));
    EXPECT_EQ(g.w.game().Count, 1) << "the station counts once";
}

TEST(Glitters, APageHiddenMidChoicePutsTheGlitterOnAtOnceAndTakesTheNextChoiceWhenShown) {
    GlitterPage g;
    g.station->ChangeTexture(2);
    g.w.h.seconds(0.2);
    g.page->setShown(false);
    g.w.h.frames(1);
    EXPECT_EQ(g.painter->brush.texture, g.glitter(2));
    EXPECT_FALSE(g.brush->shownSelf()) << "the brush goes with its page";
    g.page->setShown(true);
    g.w.h.frames(1);
    g.station->ChangeTexture(1);
    g.w.h.seconds(0.6);
    EXPECT_EQ(g.painter->brush.texture, g.glitter(1));
}

TEST(GlitterBrush, PaintsWhilePressedSoundsWhileDraggedAndLetsGoWhenHidden) {
    GlitterPage g;
    g.station->ChangeTexture(0);
    g.w.h.seconds(1.6);
    const size_t sounds = g.w.mixer().played.total();

    // A tap: painter on while the finger is down, no sound.
    ASSERT_TRUE(g.w.h.press("Canvas/Brush"));
    g.w.h.frames(1);
    EXPECT_TRUE(g.painter->enabled());
    EXPECT_FALSE(g.w.toolSounding());
    ASSERT_TRUE(g.w.h.release());
    g.w.h.frames(1);
    EXPECT_FALSE(g.painter->enabled());
    EXPECT_EQ(g.w.mixer().played.total(), sounds) << "a tap paints silently";

    // A drag: the brush follows the finger and the glitter's loop sounds until the end.
    ASSERT_TRUE(g.w.h.press("Canvas/Brush"));
    ASSERT_TRUE(g.w.h.moveBy({200, 150}, 8));
    EXPECT_TRUE(g.w.toolSounding());
    EXPECT_EQ(g.w.mixer().played.back().clip,
              "tool_" + std::to_string(static_cast<int>(ToolSfx::GlitterLoop)));
    EXPECT_TRUE(g.w.mixer().played.back().loop);
    EXPECT_NEAR(g.w.h.screenPoint(*g.brush).x - g.w.h.screenPoint(*g.w.find("Canvas")).x, -100, 3)
        << "the brush lies under the finger";
    ASSERT_TRUE(g.w.h.release());
    g.w.h.frames(1);
    EXPECT_FALSE(g.w.toolSounding());

    // Hidden mid-drag: it lets go as a release would.
    ASSERT_TRUE(g.w.h.press("Canvas/Brush"));
    ASSERT_TRUE(g.w.h.moveBy({-100, 0}, 4));
    ASSERT_TRUE(g.w.toolSounding());
    g.brush->setShown(false);
    g.w.h.frames(1);
    EXPECT_FALSE(g.painter->enabled());
    EXPECT_FALSE(g.w.toolSounding());
    EXPECT_FALSE(g.brush->get<GlitterBrush>()->pressed());
    ASSERT_TRUE(g.w.h.release());
}

} // namespace
} // namespace pp::test
