#include "platform/scratch_layer.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace pp {
namespace {

PixelImage opaque(int w, int h) { return PixelImage(w, h, {200, 120, 40, 255}); }

// The erased fraction counted from scratch, to check the running count against.
float rescanFraction(const ScratchLayer& layer) {
    double before = 0, after = 0;
    for (size_t i = 3; i < layer.original().rgba.size(); i += 4) {
        before += layer.original().rgba[i];
        after += layer.image().rgba[i];
    }
    return static_cast<float>((before - after) / before);
}

TEST(ScratchLayer, ErasesUnderTheBrushAndCountsAsItGoes) {
    ScratchLayer layer(opaque(100, 100));
    EXPECT_EQ(layer.erasedFraction(), 0.0f);

    // A hard band through the middle: alpha 0 there, colour kept, the rest untouched.
    layer.scratch({-10, 50}, {110, 50}, 10, 1);
    EXPECT_EQ(layer.pixel(50, 50).a, 0);
    EXPECT_EQ(layer.pixel(50, 50).r, 200);
    EXPECT_EQ(layer.pixel(50, 5).a, 255);
    EXPECT_NEAR(layer.erasedFraction(), 0.20f, 0.01f);

    // Soft strokes crossing each other and the band: partial erasing counts as it happens.
    layer.scratch({0, 0}, {100, 100}, 12, 0.2f);
    layer.scratch({100, 0}, {0, 100}, 7, 0);
    layer.scratch({30, 30}, 15, 0.5f);
    EXPECT_NEAR(layer.erasedFraction(), rescanFraction(layer), 1e-6f);

    layer.scratch({50, 50}, 200, 1);
    EXPECT_EQ(layer.erasedFraction(), 1.0f);
}

TEST(ScratchLayer, FractionIsOfWhatWasVisible) {
    // Left half visible, right half already transparent: erasing the right half erases nothing.
    PixelImage picture(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) picture.setPixel(x, y, {10, 20, 30, 255});
    ScratchLayer layer(picture);
    layer.scratch({30, 10}, 9, 1);
    EXPECT_EQ(layer.erasedFraction(), 0.0f);
    layer.scratch({10, -20}, {10, 40}, 10, 1);
    EXPECT_EQ(layer.erasedFraction(), 1.0f);

    // Nothing visible at all: counts as erased (so a completion can never be stranded), and says so.
    LogCapture log;
    ScratchLayer blank(PixelImage(8, 8));
    EXPECT_TRUE(log.contains("nothing visible"));
    EXPECT_EQ(blank.erasedFraction(), 1.0f);
}

TEST(ScratchLayer, HandlerFiresOnceWhenTheThresholdIsPassed) {
    ScratchLayer layer(opaque(100, 100));
    int calls = 0;
    float fractionSeen = 0;
    layer.setThreshold(0.5f, [&] {
        ++calls;
        fractionSeen = layer.erasedFraction();
    });
    // Hard vertical stripes, 10 px each: the fifth brings the fraction to one half.
    for (int i = 0; i < 10; ++i) {
        const float x = 5.0f + 10.0f * static_cast<float>(i);
        const float before = layer.erasedFraction();
        layer.scratch({x, -20}, {x, 120}, 5, 1);
        const bool crossed = before < 0.5f && layer.erasedFraction() >= 0.5f;
        EXPECT_EQ(calls, layer.erasedFraction() >= 0.5f ? 1 : 0) << "stripe " << i;
        if (crossed) {
            EXPECT_GE(fractionSeen, 0.5f);
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(layer.thresholdPassed());

    // Reset brings the picture back and arms the handler again.
    layer.reset();
    EXPECT_EQ(layer.erasedFraction(), 0.0f);
    EXPECT_EQ(layer.pixel(50, 50).a, 255);
    EXPECT_EQ(layer.takeDirtyRect(), (PixelRect{0, 0, 100, 100}));
    layer.scratch({50, 50}, 80, 1);
    EXPECT_EQ(calls, 2);

    // A threshold set when already passed fires at the next scratch; a handler may replace itself.
    int replaced = 0;
    layer.setThreshold(0.1f, [&] { layer.setThreshold(0.2f, [&] { ++replaced; }); });
    layer.scratch({0, 0}, 1, 1);
    EXPECT_EQ(replaced, 0);
    layer.scratch({0, 0}, 1, 1);
    EXPECT_EQ(replaced, 1);
}

TEST(ScratchLayer, DirtyRectCoversTheScratchedPixels) {
    ScratchLayer layer(opaque(64, 64));
    layer.takeDirtyRect();
    layer.scratch({10, 10}, {30, 10}, 4, 1);
    PixelRect r = layer.takeDirtyRect();
    EXPECT_LE(r.x, 7);
    EXPECT_LE(r.y, 7);
    EXPECT_GE(r.right(), 34);
    EXPECT_GE(r.bottom(), 14);
    EXPECT_LE(r.w, 30);
    EXPECT_LE(r.h, 10);
    EXPECT_TRUE(layer.dirtyRect().empty());
    layer.scratch({-100, -100}, {-90, -80}, 4, 1);
    EXPECT_TRUE(layer.dirtyRect().empty());
}

TEST(ScratchLayer, RefusesABrokenPicture) {
    ScratchLayer layer(opaque(4, 4));
    PixelImage broken;
    broken.width = 10;
    broken.height = 10;
    broken.rgba.resize(12);
    LogCapture log;
    layer.setPicture(broken);
    EXPECT_TRUE(log.contains("broken"));
    EXPECT_EQ(layer.width(), 4);
    EXPECT_EQ(layer.pixel(1, 1).a, 255);
}

} // namespace
} // namespace pp
