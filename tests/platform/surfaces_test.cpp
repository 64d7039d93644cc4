/*
 * Plays small scenes headlessly and reads back what painting, scratching and particle bursts leave
 * behind. Workshop builds a scene with a paintable case in the middle and a layer of dirt below
 * it; its tests drag a pointer over them and read layer pixels, coverage or the erased fraction.
 * Drag points are written in world units, 100 canvas pixels to a unit, and pass through screen()
 * to become pointer positions. The particle test builds its own scene and reads the engine's draw
 * list. Scenes are loaded before objects are looked up by name.
 */
#include <gtest/gtest.h>

#include "platform/headless/harness.h"
#include "platform/paint_surface.h"
#include "platform/particle_emitter.h"
#include "platform/scratch_surface.h"
#include "platform/touch_painter.h"
#include "platform/ui_builder.h"

namespace pp {
namespace {

// A 400 x 400 case picture whose left half is transparent (its silhouette is the right half).
PixelImage halfPicture() {
    // The picture is 100 pixels wide but its sprite is laid out at 400 x 400, so the silhouette's
    // edge at picture x 50 lands at layer x 200.
    PixelImage p(100, 100, {255, 255, 255, 255});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) p.setPixel(x, y, {0, 0, 0, 0});
    return p;
}

struct Workshop {
    Harness h{[](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Ui ui(scene);
            Node c = ui.canvas("Canvas");
            Node pouch = c.image("Case", Sprite{textureId("case_half"), {0, 0, 1, 1}, {400, 400}});
            pouch.add<PaintSurface>();
            c.child("Brush").add<TouchPainter>()->brush = PaintBrush{12, 0.8f, Color::hex("#ff6fa3"), {}};
            // Centred 600 pixels down, the dirt spans world y -8 to -4 while the case starts at -2
            // to 2, so strokes on one miss the other.
            Node dirt = c.child("Dirt").size(400, 400).at(0, -600);
            auto* scratch = dirt.add<ScratchSurface>();
            scratch->setPicture(PixelImage(100, 100, {120, 90, 60, 255}));
            scratch->brushRadius = 12;
            scratch->setEnabled(false);
        });
    }};
    Workshop() {
        // Set before the scene loads, so the case's alpha is available from the start; other
        // textures read as an empty picture.
        h.engine().setPictureReader([](TextureId id) {
            return id == textureId("case_half") ? halfPicture() : PixelImage{};
        });
        h.load("S");
        h.frames(1);
    }
    PaintSurface& surface() { return *h.get<PaintSurface>("Case"); }
    Vec2 screen(Vec2 world) { return h.engine().screen().worldToScreen(world); }
};

TEST(PaintSurface, AFastStrokeLeavesAnUnbrokenBandInsideTheSilhouetteOnly) {
    Workshop w;
    const PaintLayer& layer = w.surface().layer();
    EXPECT_EQ(layer.width(), 400);
    // Two big jumps across the whole case in three frames.
    w.h.dragBetween(w.screen({-1.9f, 0}), w.screen({1.9f, 0}), 2);
    for (int x = 210; x < 390; x += 5) EXPECT_GT(layer.pixel(x, 200).a, 0) << "gap at x " << x;
    for (int x = 10; x < 190; x += 20) EXPECT_EQ(layer.pixel(x, 200).a, 0) << "outside the silhouette";
    // Row 120 lies 80 pixels from the path along row 200, far beyond a brush of 12.
    EXPECT_EQ(layer.pixel(300, 120).a, 0) << "only along the path";
    w.surface().clear();
    EXPECT_EQ(layer.coverage(), 0);
}

TEST(PaintSurface, FollowsItsImageAndPaintsNothingWithThePainterOff) {
    Workshop w;
    w.h.find("Case")->setAnchoredPosition({200, 300});
    Vec2 p;
    // The case's centre is now at world (2, 3). The point is 1.5 units to its right, so layer x is
    // 200 + 150 = 350, and y stays at the middle, 200.
    EXPECT_TRUE(w.surface().worldToLayer({3.5f, 3.0f}, p));
    EXPECT_NEAR(p.x, 350, 0.5);
    EXPECT_NEAR(p.y, 200, 0.5);
    auto drawn = [&] {
        bool found = false;
        for (const DrawCommand& c : w.h.engine().drawList().commands)
            found = found || dynamicTexture(c.texture) == &w.surface();
        return found;
    };
    w.h.get<TouchPainter>("Brush")->setEnabled(false);
    // This runs over layer x 220 to 380, inside the silhouette, so zero coverage comes from the
    // painter being off and not from the mask. The same drag paints once it is on.
    w.h.dragBetween(w.screen({2.2f, 3}), w.screen({3.8f, 3}), 4);
    EXPECT_EQ(w.surface().layer().coverage(), 0);
    EXPECT_FALSE(drawn()) << "a blank layer is not drawn";
    w.h.get<TouchPainter>("Brush")->setEnabled(true);
    w.h.dragBetween(w.screen({2.2f, 3}), w.screen({3.8f, 3}), 4);
    w.h.frames(1);
    EXPECT_TRUE(drawn());
}

TEST(ScratchSurface, ErasesWhereThePointerMovesWhileEnabledAndCallsItsHandlerOnce) {
    Workshop w;
    auto* dirt = w.h.get<ScratchSurface>("Dirt");
    int passed = 0;
    dirt->onPassed(0.1f, [&] { ++passed; });
    w.h.dragBetween(w.screen({-1.9f, -6}), w.screen({1.9f, -6}), 6);
    EXPECT_EQ(dirt->erasedFraction(), 0) << "disabled: nothing erased";
    dirt->setEnabled(true);
    // Five rows across the dirt's height. The erased share passes the handler's 0.1 on the way to
    // more than 0.3, so later strokes would expose a repeated call.
    for (float y : {-7.5f, -6.8f, -6.0f, -5.2f, -4.5f}) w.h.dragBetween(w.screen({-1.9f, y}), w.screen({1.9f, y}), 6);
    EXPECT_GT(dirt->erasedFraction(), 0.3f);
    EXPECT_LT(dirt->erasedFraction(), 1.0f);
    EXPECT_EQ(passed, 1);
}

TEST(ParticleEmitter, BurstsAreDrawnAsRectsAtTheEmitterAndLiveOut) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Ui ui(scene);
            Node fx = ui.canvas("Canvas").child("Sparkles").at(300, 0);
            auto* e = fx.add<ParticleEmitter>();
            e->settings.looping = false;
            e->settings.duration = 0.1f;
            e->settings.shape = EmitterShape::Point;
            // No steady rate and one burst at time 0 make the count exactly 12, and zero speed
            // below keeps the particles on the emitter.
            e->settings.rateOverTime = 0;
            e->settings.bursts = {{0, 12}};
            e->settings.startLifetime = {0.5f};
            e->settings.startSpeed = {0};
            e->settings.startSize = {0.2f};
        });
    });
    h.load("S");
    h.frames(1);
    auto* e = h.get<ParticleEmitter>("Sparkles");
    e->play();
    h.frames(2);
    EXPECT_EQ(e->system().particleCount(), 12u);
    const DrawList& l = h.engine().drawList();
    ASSERT_EQ(l.commands.size(), 12u);
    for (const DrawCommand& c : l.commands) {
        ASSERT_EQ(c.kind, DrawCommand::Kind::Rect) << "unturned particles are rects";
        // The canvas is 1080 wide, so its middle is x 540 and the emitter sits 300 to the right.
        EXPECT_NEAR(c.rect.center().x, 540 + 300, 0.5) << "at the emitter";
        EXPECT_NEAR(c.rect.w, 20, 0.5) << "0.2 world units wide";
    }
    // Outlasts both the 0.1 s duration and the 0.5 s lifetime.
    h.seconds(0.6);
    EXPECT_FALSE(e->isPlaying());
}

} // namespace
} // namespace pp
