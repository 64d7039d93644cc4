// The paint brush on the played shape's scratch coat: brushed only while the brush is held, with the spray's
// tool sound and its particles; EndBrush (bound to 90 % brushed) and a hide under the finger both let go, and
// nothing brushes on under later touches.
#include "platform/particle_emitter.h"
#include "platform/scratch_surface.h"
#include "workshop/default_paint.h"
#include "workshop_fixture.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

struct PaintBrush {
    Workshop w;
    ScratchSurface* coats[2] = {};
    Object* brush = nullptr;
    Object* dryer = nullptr;
    DefaultPaint* tool = nullptr;

    PaintBrush() {
        w.h.engine().spawn(
            [&](Scene& sc, Object* parent) -> Object* {
                Node canvas = Ui(sc).wrap(parent);
                std::vector<Object*> holders;
                for (int k = 0; k < 2; ++k) {
                    Node holder = canvas.child("Coat" + std::to_string(k)).size(400, 400).at(200, 0);
                    coats[k] = holder.child("Scratch").size(400, 400).add<ScratchSurface>();
                    PixelImage coat(40, 40);
                    coat.fill({200, 180, 220, 255});
                    coats[k]->setPicture(std::move(coat));
                    coats[k]->brushRadius = 8;
                    if (k == 0) holder.hidden(); // as in the workshop, only the played shape shows
                    holders.push_back(holder);
                }
                Node d = canvas.image("Dryer").size(80, 80).at(-300, 300).hidden();
                Node b = canvas.image("PaintBrush").size(80, 80).at(-300, -200);
                b.add<CanvasGroup>();
                auto* drag = b.add<MyDragScript>();
                drag->ClampType = MyDragScript::Clamping::NonClamp;
                tool = b.add<DefaultPaint>();
                tool->Particle = b.child("Mist").add<ParticleEmitter>();
                tool->Scratch = holders;
                tool->Dryer = d;
                clips(b, {"Close"});
                coats[1]->onPassed(0.9f, [t = tool] { t->EndBrush(); });
                brush = b;
                dryer = d;
                return b;
            },
            w.find("Canvas"));
        w.h.frames(1);
    }
    // A stroke with the brush across the coat, back and forth `passes` times.
    void brushAcross(int passes) {
        ASSERT_TRUE(w.h.press("Canvas/PaintBrush"));
        for (int i = 0; i < passes; ++i) {
            const float y =
                -180.0f + 360.0f * static_cast<float>(i) / static_cast<float>(std::max(1, passes - 1));
            ASSERT_TRUE(w.h.move("Canvas/Coat1", {-190, y}, 6));
            ASSERT_TRUE(w.h.move("Canvas/Coat1", {190, y}, 12));
        }
    }
};

TEST(DefaultPaint, BrushesTheShownShapesCoatOnlyWhileHeld) {
    PaintBrush p;
    const size_t heard = p.w.mixer().played.total();
    // The pointer crossing the coat without the brush brushes nothing.
    ASSERT_TRUE(p.w.h.dragBetween(p.w.h.screenPoint(*p.w.find("Canvas/Coat1")) - Vec2{150, 0},
                                  p.w.h.screenPoint(*p.w.find("Canvas/Coat1")) + Vec2{150, 0}, 8));
    EXPECT_FLOAT_EQ(p.coats[1]->erasedFraction(), 0);

    ASSERT_NO_FATAL_FAILURE(p.brushAcross(1));
    EXPECT_TRUE(p.w.toolSounding());
    EXPECT_EQ(p.w.mixer().played.back().clip, "tool_" + std::to_string(static_cast<int>(ToolSfx::SprayLoop)));
    EXPECT_GT(p.w.mixer().played.total(), heard);
    EXPECT_TRUE(p.tool->Particle->system().isEmitting());
    ASSERT_TRUE(p.w.h.release());
    p.w.h.frames(1);
    const float brushed = p.coats[1]->erasedFraction();
    EXPECT_GT(brushed, 0.02f);
    EXPECT_FALSE(p.w.toolSounding());
    EXPECT_FALSE(p.tool->Particle->system().isEmitting());
    EXPECT_FALSE(p.coats[1]->erasing);
}

// Ended by 90 % brushed, or hidden under the finger: the brush lets go as a release would.
TEST(DefaultPaint, EndBrushAndAHideUnderTheFingerLetGo) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "ended");
        PaintBrush p;
        if (hide) {
            ASSERT_NO_FATAL_FAILURE(p.brushAcross(1));
            p.brush->setShown(false);
        } else {
            ASSERT_NO_FATAL_FAILURE(p.brushAcross(30));
            EXPECT_GE(p.coats[1]->erasedFraction(), 0.9f);
            EXPECT_TRUE(p.dryer->shownSelf()) << "the dryer comes out";
            EXPECT_FALSE(p.brush->get<MyDragScript>()->enabled());
        }
        p.w.h.frames(1);
        EXPECT_FALSE(p.w.toolSounding()) << "the loop stops with the brush";
        EXPECT_FALSE(p.coats[1]->erasing);
        EXPECT_FALSE(p.tool->Particle->system().isEmitting());
        const float brushed = p.coats[1]->erasedFraction();
        ASSERT_TRUE(p.w.h.move("Canvas/Coat1", {0, 100}, 10));
        ASSERT_TRUE(p.w.h.release());
        EXPECT_FLOAT_EQ(p.coats[1]->erasedFraction(), brushed) << "nothing brushes under later touches";
    }
}

} // namespace
} // namespace pp::test
