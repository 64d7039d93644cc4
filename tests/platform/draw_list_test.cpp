/*
 * Builds one canvas of pictures, runs a frame and checks the commands the engine puts in its draw
 * list. The pictures share one size, position and part of their texture and differ in scale, turn
 * or fill, so a difference in rect or uv comes from that one change. A picture's name doubles as
 * its texture's name, which is how its command is found again.
 */
#include "platform/headless/harness.h"
#include "platform/scratch_surface.h"
#include "platform/ui_builder.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

::testing::AssertionResult near(Rect a, Rect b) {
    // The same tolerance serves pixels and texture fractions. The first rect is the one printed on
    // failure, so callers pass the actual value first.
    const float d = 1e-3f;
    if (std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d && std::abs(a.w - b.w) <= d &&
        std::abs(a.h - b.h) <= d)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.x << "," << a.y << " " << a.w << "x" << a.h;
}

const DrawCommand* commandOf(const DrawList& l, const char* texture) {
    // Gives the first match, or null when nothing was drawn with that texture. The pointer leads
    // into the list, so it is good only while the list stays unchanged.
    for (const DrawCommand& c : l.commands)
        if (textureName(c.texture) == texture) return &c;
    return nullptr;
}

// Pictures the realisation can blit come as rects, with the texture running the way the picture
// shows (mirrored by a negative scale or a spin past 90 degrees); turned ones and radial fills as
// triangles.
TEST(DrawList, UnturnedPicturesAreRectsAndTurnedOnesTriangles) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Node c = Ui(scene).canvas("Canvas");
            auto picture = [&](const char* name) {
                return c.image(name, Sprite{textureId(name), {0.25f, 0, 0.5f, 1}, {200, 100}}).at(100, 50);
            };
            picture("plain");
            picture("mirrored")->setLocalScale({-1, 1, 1});
            picture("upside down")->setLocalScale({1, -1, 1});
            picture("turned").rotation(15);
            // Spun about the vertical axis: squashed across, and past 90 degrees seen from the back.
            picture("coin front")->setLocalTurnY(60);
            // Half of 200 wide like the front, since the cosine of 240 degrees is -0.5, but the
            // negative sign shows the back and so mirrors the texture.
            picture("coin back")->setLocalTurnY(240);
            auto* bar = picture("quarter").get<Image>();
            bar->type = Image::Type::Filled;
            bar->fillAmount = 0.25f;
            auto* dial = picture("dial").get<Image>();
            dial->type = Image::Type::Filled;
            dial->fillMethod = Image::FillMethod::Radial360;
            dial->fillAmount = 0.5f;
            c.child("Dirt").size(200, 100).add<ScratchSurface>()->setPicture(
                PixelImage(4, 4, {9, 9, 9, 255}));
        });
    });
    h.load("S");
    h.frames(1);
    const DrawList& l = h.engine().drawList();

    struct Case {
        const char* texture;
        Rect rect, uv;
    };
    // The canvas's centre is (540, 960), so the picture's is (640, 1010), less half of 200 by 100.
    const Rect at{540, 960, 200, 100}; // centred on (100, 50) of the canvas's centre
    // Mirroring starts the uv at the far edge and runs it back: 0.25 + 0.5 = 0.75 with width -0.5.
    // A quarter fill cuts rect and uv alike, 200 to 50 and 0.5 to 0.125. The coins shrink about
    // their centre: 640 - 50 = 590.
    for (const Case& c : {Case{"plain", at, {0.25f, 0, 0.5f, 1}}, Case{"mirrored", at, {0.75f, 0, -0.5f, 1}},
                          Case{"upside down", at, {0.25f, 1, 0.5f, -1}},
                          Case{"quarter", {540, 960, 50, 100}, {0.25f, 0, 0.125f, 1}},
                          Case{"coin front", {590, 960, 100, 100}, {0.25f, 0, 0.5f, 1}},
                          Case{"coin back", {590, 960, 100, 100}, {0.75f, 0, -0.5f, 1}}}) {
        SCOPED_TRACE(c.texture);
        const DrawCommand* d = commandOf(l, c.texture);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->kind, DrawCommand::Kind::Rect);
        EXPECT_TRUE(near(d->rect, c.rect));
        EXPECT_TRUE(near(d->uv, c.uv));
    }
    for (const char* triangles : {"turned", "dial"}) {
        const DrawCommand* d = commandOf(l, triangles);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind, DrawCommand::Kind::Triangles) << triangles;
    }
    // The scratch surface was added last and is drawn last. Its texture is a dynamic one, so it is
    // taken by position and not looked up by name; centred on the canvas, it starts at 540 - 100
    // and 960 - 50.
    const DrawCommand& dirt = l.commands.back();
    EXPECT_TRUE(dynamicTexture(dirt.texture));
    EXPECT_EQ(dirt.kind, DrawCommand::Kind::Rect);
    EXPECT_TRUE(near(dirt.rect, {440, 910, 200, 100}));
}

} // namespace
} // namespace pp::test
