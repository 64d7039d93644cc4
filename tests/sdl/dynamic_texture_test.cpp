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

} // namespace
} // namespace pp::test
