#include "platform/asset_catalog.h"
#include "platform/draw_list.h"
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// A layer whose changes the test reports by hand.
class Layer final : public DynamicTexture {
public:
    PixelImage image{4, 4, {255, 0, 0, 255}};
    PixelRect changed{0, 0, 4, 4};
    const PixelImage& pixels() const override { return image; }
    PixelRect takeChanged() override { return std::exchange(changed, {}); }
};

::testing::AssertionResult near(Color a, Color b) {
    const float d = 8.0f / 255; // linear filtering lends a texel a little of its neighbours
    if (std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.r * 255 << "," << a.g * 255 << "," << a.b * 255;
}

// The layer covers the canvas; one layer pixel is 270 x 480 reference pixels, 27 x 48 output ones.
TEST(DynamicTexture, OnlyTheChangedPartIsUploaded) {
    Layer layer;
    TextureId id = registerDynamicTexture(&layer);
    DrawList list;
    list.addRect(id, Affine{}, {0, 0, 1080, 1920}, Color::white());
    OffscreenRenderer r(assets(), 108, 192);
    auto at = [&](int px, int py) { return r.picture().at(px * 27 + 13, py * 48 + 24); };

    r.render(list);
    EXPECT_TRUE(near(at(0, 0), Color::rgba8(255, 0, 0)));

    // Pixel (1, 1) turns blue and is reported; pixel (3, 3) turns blue but is not.
    layer.image.setPixel(1, 1, {0, 0, 255, 255});
    layer.image.setPixel(3, 3, {0, 0, 255, 255});
    layer.changed = {1, 1, 1, 1};
    r.render(list);
    EXPECT_TRUE(near(at(1, 1), Color::rgba8(0, 0, 255)));
    EXPECT_TRUE(near(at(3, 3), Color::rgba8(255, 0, 0))) << "an unreported pixel was uploaded";
    EXPECT_TRUE(near(at(2, 2), Color::rgba8(255, 0, 0)));

    // A layer of a new size starts again from all its pixels.
    layer.image = PixelImage(2, 2, {0, 255, 0, 255});
    layer.changed = {};
    r.render(list);
    EXPECT_TRUE(near(at(3, 3), Color::rgba8(0, 255, 0)));
    unregisterDynamicTexture(id);
    r.render(list); // a layer that is gone draws as plain white and frees its texture
}

// A picture mirrored by its transform is a rect whose texture runs back; a half turn is drawn as
// triangles. Each shows its quarters the right way round.
TEST(DynamicTexture, MirroredAndTurnedPicturesShowTheRightWayRound) {
    // Quarters of 2 x 2 pixels (SDL's software triangles lose the texels of a 2 x 2 picture).
    const Rgba8 quarters[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},
                                  {{0, 0, 255, 255}, {255, 255, 0, 255}}};
    Layer layer;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            layer.image.setPixel(x, y, quarters[y / 2][x / 2]);
    const Color red = Color::rgba8(255, 0, 0), green = Color::rgba8(0, 255, 0),
                blue = Color::rgba8(0, 0, 255), yellow = Color::rgba8(255, 255, 0);
    TextureId id = registerDynamicTexture(&layer);
    OffscreenRenderer r(assets(), 108, 192);
    struct Case {
        const char* name;
        Affine toCanvas;
        DrawCommand::Kind kind;
        Color topLeft, topRight, bottomLeft;
    };
    for (const Case& c :
         {Case{"plain", Affine{}, DrawCommand::Kind::Rect, red, green, blue},
          Case{"mirrored", {-1, 0, 0, 1, 1080, 0}, DrawCommand::Kind::Rect, green, red, yellow},
          Case{"upside down", {1, 0, 0, -1, 0, 1920}, DrawCommand::Kind::Rect, blue, yellow, red},
          Case{"half turn", Affine::trs({1080, 1920}, 180, {1, 1}), DrawCommand::Kind::Triangles, yellow,
               blue, green}}) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.addRect(id, c.toCanvas, {0, 0, 1080, 1920}, Color::white());
        ASSERT_EQ(list.commands.at(0).kind, c.kind);
        layer.changed = {0, 0, 4, 4};
        r.render(list);
        EXPECT_TRUE(near(r.picture().at(27, 48), c.topLeft));
        EXPECT_TRUE(near(r.picture().at(81, 48), c.topRight));
        EXPECT_TRUE(near(r.picture().at(27, 144), c.bottomLeft));
    }
    unregisterDynamicTexture(id);
}

} // namespace
} // namespace pp::test
