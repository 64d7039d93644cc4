#include "platform/headless/harness.h"
#include "platform/ui_builder.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// How much of the canvas a window shows: the reference canvas grown to the window's aspect from
// 3:4 to 9:21, bars only past those; and where the shown part lands in the window.
TEST(Screen, AWindowShowsTheCanvasGrownToItsAspectWithinThreeFourToNineTwentyOne) {
    const struct {
        int width, height;
        Rect shown;    // canvas positions
        Rect viewport; // window pixels
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {540, 960, {0, 0, 1080, 1920}, {0, 0, 540, 960}},
        {1080, 2400, {0, -240, 1080, 2400}, {0, 0, 1080, 2400}},   // 9:20
        {1080, 2520, {0, -300, 1080, 2520}, {0, 0, 1080, 2520}},   // 9:21
        {1080, 3000, {0, -300, 1080, 2520}, {0, 240, 1080, 2520}}, // taller: bars above and below
        {1440, 1920, {-180, 0, 1440, 1920}, {0, 0, 1440, 1920}},   // 3:4
        {1200, 1920, {-60, 0, 1200, 1920}, {0, 0, 1200, 1920}},
        {1920, 1080, {-180, 0, 1440, 1920}, {555, 0, 810, 1080}}, // landscape: bars beside
    };
    for (const auto& c : cases) {
        Screen s{c.width, c.height};
        Rect shown = s.shownCanvas(), v = s.viewport();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(shown.x, c.shown.x, 0.01f);
        EXPECT_NEAR(shown.y, c.shown.y, 0.01f);
        EXPECT_NEAR(shown.w, c.shown.w, 0.01f);
        EXPECT_NEAR(shown.h, c.shown.h, 0.01f);
        EXPECT_NEAR(v.x, c.viewport.x, 0.01f);
        EXPECT_NEAR(v.y, c.viewport.y, 0.01f);
        EXPECT_NEAR(v.w, c.viewport.w, 0.01f);
        EXPECT_NEAR(v.h, c.viewport.h, 0.01f);
        // The window's bottom-left corner of the shown part is that part's corner on the canvas,
        // and the conversions undo each other.
        Vec2 corner = s.screenToCanvas({v.x, v.y});
        EXPECT_NEAR(corner.x, shown.x, 0.01f);
        EXPECT_NEAR(corner.y, shown.y, 0.01f);
        Vec2 back = s.canvasToScreen(s.screenToCanvas({123, 456}));
        EXPECT_NEAR(back.x, 123, 0.01f);
        EXPECT_NEAR(back.y, 456, 0.01f);
        // The reference canvas's centre is always the world origin at the window's centre.
        Vec2 centre = s.worldToScreen({0, 0});
        EXPECT_NEAR(centre.x, c.width / 2.0f, 0.01f);
        EXPECT_NEAR(centre.y, c.height / 2.0f, 0.01f);
    }
}

// A root canvas is the shown part: what is anchored to its edges follows the window's edges when
// the window changes, and what is anchored to its centre stays where it was in the world.
TEST(Screen, EdgeAnchoredUiFollowsTheWindowsRealEdges) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            canvas.child("Foot").anchors({0.5f, 0}, {0.5f, 0}).pivot(0.5f, 0).size(100, 100);
            canvas.child("Corner").anchors({1, 1}, {1, 1}).pivot(1, 1).size(100, 100);
            canvas.child("Middle").size(100, 100).at(0, 300);
        });
    });
    h.load("S");
    h.frames(1);
    auto worldY = [&](const char* name) { return h.find(name)->position().y; };
    auto worldX = [&](const char* name) { return h.find(name)->position().x; };
    EXPECT_NEAR(worldY("Foot"), -9.6f, 1e-3f);
    EXPECT_NEAR(worldX("Corner"), 5.4f, 1e-3f);

    h.engine().screen() = Screen{1080, 2400};
    h.frames(1);
    EXPECT_NEAR(worldY("Foot"), -12.0f, 1e-3f);
    EXPECT_NEAR(worldY("Corner"), 12.0f, 1e-3f);
    EXPECT_NEAR(worldY("Middle"), 3.0f, 1e-3f);

    h.engine().screen() = Screen{1440, 1920};
    h.frames(1);
    EXPECT_NEAR(worldX("Corner"), 7.2f, 1e-3f);
    EXPECT_NEAR(worldY("Foot"), -9.6f, 1e-3f);
    EXPECT_NEAR(worldY("Middle"), 3.0f, 1e-3f);
}

} // namespace
} // namespace pp::test
