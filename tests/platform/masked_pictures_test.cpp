#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/masked_pictures.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

// A 4 x 4 mask: the left half solid, the right half empty, one pixel at half strength.
PixelImage mask() {
    PixelImage m(4, 4, {9, 9, 9, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            m.setPixel(x, y, {9, 9, 9, 0});
    m.setPixel(1, 3, {9, 9, 9, 128});
    return m;
}
// A 2 x 2 pattern: each of its pixels covers a quarter of the mask.
PixelImage pattern() {
    PixelImage p(2, 2);
    p.setPixel(0, 0, red);
    p.setPixel(1, 0, green);
    p.setPixel(0, 1, blue);
    p.setPixel(1, 1, white);
    return p;
}
// A 4 x 4 overlay: clear but for an opaque ink pixel on the fabric, one outside the silhouette,
// and a half-clear white one.
PixelImage overlay() {
    PixelImage o(4, 4);
    o.setPixel(0, 0, {91, 58, 85, 255});
    o.setPixel(3, 0, {91, 58, 85, 255});
    o.setPixel(1, 1, {255, 255, 255, 128});
    return o;
}

Sprite picture(const char* name) {
    return Sprite{textureId(name), {0, 0, 1, 1}, {40, 40}};
}

struct Bench {
    MaskedPictures* pictures = nullptr;
    int reads = 0;
    Harness h{[this](SceneManager& s) {
        s.registerScene("S",
                        [this](Scene& scene) { pictures = scene.create("Pictures")->add<MaskedPictures>(); });
        s.registerScene("Other", [](Scene& scene) { scene.create("Nothing"); });
    }};
    Bench() {
        h.engine().setPictureReader([this](TextureId id) {
            ++reads;
            const std::string& n = textureName(id);
            return n == "mask"      ? mask()
                   : n == "pattern" ? pattern()
                   : n == "overlay" ? overlay()
                                    : PixelImage{};
        });
        h.load("S");
    }
};

// The pattern is stretched over the mask and cut to its alpha; the overlay lies over the result,
// also where the mask is empty. The picture's natural size is the mask's.
TEST(MaskedPictures, ThePatternIsCutToTheMaskAndTheOverlayLiesOverIt) {
    Bench b;
    Sprite s = b.pictures->compose(picture("pattern"), picture("mask"), picture("overlay"));
    EXPECT_EQ(s.size, (Vec2{40, 40}));
    ASSERT_NE(dynamicTexture(s.texture), nullptr) << "drawn as a dynamic texture";
    const PixelImage* px = b.pictures->pixelsOf(s);
    ASSERT_TRUE(px && px->width == 4 && px->height == 4);
    EXPECT_EQ(px->pixel(0, 0), (Rgba8{91, 58, 85, 255})) << "overlay over the fabric";
    EXPECT_EQ(px->pixel(1, 0), red);
    EXPECT_EQ(px->pixel(0, 2), blue);
    EXPECT_EQ(px->pixel(1, 3), (Rgba8{0, 0, 255, 128})) << "half the mask, half the fabric";
    EXPECT_EQ(px->pixel(2, 0).a, 0) << "green lies outside the silhouette";
    EXPECT_EQ(px->pixel(3, 2).a, 0);
    EXPECT_EQ(px->pixel(3, 0), (Rgba8{91, 58, 85, 255})) << "the overlay also outside it";
    Rgba8 glossed = px->pixel(1, 1); // half-clear white over red
    EXPECT_EQ(glossed.a, 255);
    EXPECT_NEAR(glossed.r, 255, 1);
    EXPECT_NEAR(glossed.g, 128, 1);
    EXPECT_NEAR(glossed.b, 128, 1);

    Sprite plain = b.pictures->compose({}, picture("mask"));
    EXPECT_EQ(b.pictures->pixelsOf(plain)->pixel(0, 0), white) << "no pattern: the silhouette in white";
    // A composed picture names its pattern; other textures have none.
    EXPECT_EQ(b.pictures->patternOf(s.texture), picture("pattern").texture);
    EXPECT_EQ(b.pictures->patternOf(plain.texture), 0u);
    EXPECT_EQ(b.pictures->patternOf(picture("pattern").texture), 0u);
}

// Only the pictures used last keep their pixels; one asked for again is made again, the same.
TEST(MaskedPictures, OnlyTheLastPicturesKeepTheirPixels) {
    Bench b;
    b.pictures->keepPixels = 2;
    Sprite s[3];
    for (Sprite& one : s)
        one = b.pictures->compose(picture("pattern"), picture("mask"), picture("overlay"));
    EXPECT_EQ(b.pictures->holdingPixels(), 0u) << "nothing is made before it is drawn";
    const std::vector<uint8_t> first = b.pictures->pixelsOf(s[0])->rgba;
    b.pictures->pixelsOf(s[1]);
    b.pictures->pixelsOf(s[2]);
    EXPECT_EQ(b.pictures->holdingPixels(), 2u);
    EXPECT_EQ(b.pictures->pixelsOf(s[0])->rgba, first);
    EXPECT_EQ(b.pictures->holdingPixels(), 2u);
    EXPECT_EQ(b.reads, 3) << "the source pictures are read once";
}

// The engine lets go of source pixels not asked for in two seconds, so looks composed long ago
// hold no memory; while a caller holds a picture's pixels, everyone shares that one copy.
TEST(MaskedPictures, SourcePixelsGoWhenIdleAndAreSharedWhileHeld) {
    Bench b;
    Engine& engine = b.h.engine();
    std::shared_ptr<const PixelImage> held = engine.picturePixels(picture("pattern").texture);
    ASSERT_TRUE(held);
    std::weak_ptr<const PixelImage> readMask = engine.picturePixels(picture("mask").texture);
    EXPECT_EQ(b.reads, 2);
    b.h.frames(static_cast<int>(Engine::pixelIdleFrames) - 1);
    EXPECT_FALSE(readMask.expired()) << "kept while recently asked for";
    b.h.frames(1);
    EXPECT_TRUE(readMask.expired()) << "released when idle";
    EXPECT_EQ(engine.picturePixels(picture("pattern").texture), held) << "the holder's copy is shared";
    EXPECT_EQ(b.reads, 2);
    const std::vector<uint8_t> before = engine.picturePixels(picture("mask").texture)->rgba;
    EXPECT_EQ(b.reads, 3) << "read again when asked for after its release";
    EXPECT_EQ(before, mask().rgba);
}

// Pixels nobody holds are kept only up to a byte cap, the least recently asked for going first,
// also among those read in one frame; what a caller holds stays shared.
TEST(MaskedPictures, UnheldSourcePixelsAreKeptOnlyUpToACap) {
    Bench b;
    Engine& engine = b.h.engine();
    std::shared_ptr<const PixelImage> held = engine.picturePixels(picture("pattern").texture);
    engine.pixelKeepBytes = 100; // the 4 x 4 mask and overlay are 64 bytes each, the pattern 16
    std::weak_ptr<const PixelImage> mask = engine.picturePixels(picture("mask").texture);
    std::weak_ptr<const PixelImage> overlay = engine.picturePixels(picture("overlay").texture);
    EXPECT_TRUE(mask.expired()) << "the oldest but the held one went too";
    EXPECT_FALSE(overlay.expired());
    EXPECT_EQ(engine.picturePixels(picture("pattern").texture), held);
    EXPECT_EQ(b.reads, 3);
}

// A mask that cannot be read gives an empty picture of the sprite's size, said once; the
// pictures go away with their component.
TEST(MaskedPictures, AnUnreadableMaskIsLoggedAndPicturesGoWithTheirComponent) {
    Bench b;
    LogCapture log;
    Sprite s = b.pictures->compose(picture("pattern"), picture("missing"));
    const PixelImage* px = b.pictures->pixelsOf(s);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width, 40);
    EXPECT_EQ(px->pixel(5, 5).a, 0);
    EXPECT_TRUE(log.contains("missing"));
    b.h.load("Other");
    EXPECT_EQ(dynamicTexture(s.texture), nullptr);
}

} // namespace
} // namespace pp
