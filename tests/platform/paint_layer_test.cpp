#include "platform/log.h"
#include "platform/paint_layer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace pp {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Every pixel of the layer, to compare before and after.
std::vector<Rgba8> snapshot(const PaintLayer& layer) {
    std::vector<Rgba8> out;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            out.push_back(layer.pixel(x, y));
    return out;
}

// The smallest rectangle holding every pixel that differs between two snapshots.
PixelRect changedPixels(const std::vector<Rgba8>& a, const std::vector<Rgba8>& b, int width) {
    PixelRect r;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        int x = static_cast<int>(i % static_cast<size_t>(width)),
            y = static_cast<int>(i / static_cast<size_t>(width));
        r = r.united({x, y, 1, 1});
    }
    return r;
}

bool inside(PixelRect inner, PixelRect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST(PaintLayer, FastStrokeLaysOneUnbrokenBand) {
    // One call crossing the whole layer: what a single frame of a fast swipe hands over.
    struct Case {
        Vec2 from, to;
    };
    for (Case c : {Case{{-20, 32}, {276, 32}}, Case{{0, 0}, {256, 64}}, Case{{250, 60}, {3, 2}}}) {
        PaintLayer layer(256, 64);
        layer.stroke(c.from, c.to, 6, kRed, 0.5f);
        const Vec2 d = c.to - c.from;
        // Walk the centre line pixel by pixel: every point on it must be fully painted.
        for (float t = 0; t <= 1; t += 1.0f / 512) {
            Vec2 p = c.from + d * t;
            int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (x < 0 || y < 0 || x >= 256 || y >= 64) continue;
            ASSERT_EQ(layer.pixel(x, y), Rgba8::from(kRed)) << "gap at " << x << "," << y;
        }
    }
    PaintLayer layer(256, 64);
    layer.stroke({-20, 32}, {276, 32}, 6, kRed, 0.5f);
    EXPECT_EQ(layer.pixel(128, 20).a, 0) << "paint far from the band";
    EXPECT_EQ(layer.pixel(128, 44).a, 0);
}

TEST(PaintLayer, StrokeInPiecesMatchesOneStroke) {
    // Translucent paint shows any doubled stamp at the joints of a path drawn frame by frame.
    const Color paint{0.2f, 0.6f, 0.9f, 0.3f};
    PaintLayer whole(200, 40), pieces(200, 40);
    whole.stamp({10, 20}, 8, paint);
    whole.stroke({10, 20}, {190, 20}, 8, paint);
    pieces.stamp({10, 20}, 8, paint);
    for (int i = 0; i < 36; ++i) {
        pieces.stroke({10.0f + 5.0f * static_cast<float>(i), 20}, {15.0f + 5.0f * static_cast<float>(i), 20},
                      8, paint);
    }
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 40; ++y) {
            ASSERT_LE(std::abs(whole.pixel(x, y).a - pieces.pixel(x, y).a), 2) << x << "," << y;
        }
    }
    // A stroke that starts elsewhere begins with a stamp of its own.
    PaintLayer apart(200, 40);
    apart.stroke({50, 20}, {50, 20}, 8, kRed);
    EXPECT_EQ(apart.pixel(50, 20), Rgba8::from(kRed));
}

TEST(PaintLayer, CompositesStraightAlphaOver) {
    struct Case {
        const char* what;
        Color under, paint;
        Rgba8 expected;
    };
    const Case cases[] = {
        {"opaque over anything", kBlue, kRed, {255, 0, 0, 255}},
        {"translucent over nothing keeps its colour", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},
        {"half red over opaque blue", kBlue, {1, 0, 0, 0.5f}, {128, 0, 127, 255}},
        {"half red over half blue", {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {170, 0, 85, 191}},
        {"over its own colour only the alpha grows", {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, {255, 0, 0, 191}},
        {"transparent paint changes nothing", kBlue, {1, 0, 0, 0}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        PaintLayer layer(32, 32);
        layer.clear(c.under);
        layer.stamp({16, 16}, 8, c.paint, 0.5f);
        Rgba8 got = layer.pixel(16, 16);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.what;
        EXPECT_NEAR(got.a, c.expected.a, 1) << c.what;
    }
}

TEST(PaintLayer, StampMatchesPlainCompositingPixelByPixel) {
    // A layer of mixed pixels (empty, opaque, translucent, odd colours) so the four-at-a-time
    // paths meet every kind of neighbour, checked against the textbook formula one pixel at a time.
    const int w = 61, h = 47; // odd sizes: rows end in partial groups
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    PixelImage start(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t kind = next() % 4;
            const uint8_t a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(next());
            start.setPixel(x, y,
                           {static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
                            static_cast<uint8_t>(next()), a});
        }
    }
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
    for (uint8_t& m : mask)
        m = static_cast<uint8_t>(next() % 3 == 0 ? 0 : next());

    for (bool masked : {false, true}) {
        for (Color paint : {Color{0.8f, 0.1f, 0.4f, 0.6f}, Color{0.1f, 0.9f, 0.3f, 1}}) {
            PaintLayer layer(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    layer.stamp({x + 0.5f, y + 0.5f}, 0.5f, start.pixel(x, y).color(), 1);
            if (masked) layer.setMask(mask, w, h);
            const Vec2 centre{29.3f, 22.7f};
            const float radius = 20;
            layer.stamp(centre, radius, paint, 0.3f);

            SoftBrush brush;
            brush.set(radius, 0.3f);
            const Rgba8 p = Rgba8::from(paint);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const Rgba8 d = start.pixel(x, y);
                    const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                    float a = dx * dx + dy * dy <= radius * radius
                                  ? p.a / 255.0f * brush.coverage(dx * dx + dy * dy)
                                  : 0;
                    if (masked) a *= mask[static_cast<size_t>(y) * w + x] / 255.0f;
                    const float da = d.a / 255.0f, outA = a + da * (1 - a);
                    auto channel = [&](uint8_t s, uint8_t old) {
                        return outA > 0 ? (s * a + old * da * (1 - a)) / outA : static_cast<float>(old);
                    };
                    const Rgba8 got = layer.pixel(x, y);
                    const int tolerance = outA * 255 < 8 ? 255 : 2; // colour of a nearly clear pixel is moot
                    ASSERT_NEAR(got.a, outA * 255, 1.01) << x << "," << y;
                    ASSERT_NEAR(got.r, channel(p.r, d.r), tolerance) << x << "," << y;
                    ASSERT_NEAR(got.g, channel(p.g, d.g), tolerance) << x << "," << y;
                    ASSERT_NEAR(got.b, channel(p.b, d.b), tolerance) << x << "," << y;
                }
            }
        }
    }
}

TEST(PaintLayer, SoftEdgeFallsOffSmoothly) {
    PaintLayer layer(64, 1);
    layer.stamp({32, 0.5f}, 20, kRed, 0.25f);
    // Full inside the hard core, then never rising towards the rim, and nothing beyond it.
    for (int x = 32; x < 37; ++x)
        EXPECT_EQ(layer.pixel(x, 0).a, 255) << x;
    for (int x = 37; x < 63; ++x)
        EXPECT_LE(layer.pixel(x + 1, 0).a, layer.pixel(x, 0).a) << x;
    EXPECT_GT(layer.pixel(45, 0).a, 0);
    EXPECT_LT(layer.pixel(45, 0).a, 255);
    EXPECT_EQ(layer.pixel(52, 0).a, 0);
    EXPECT_EQ(layer.pixel(11, 0).a, 0);
}

TEST(PaintLayer, ClearEmptiesTheLayerAndMarksItAll) {
    // A layer holds pixels only from its first stamp until it is cleared to transparent.
    PaintLayer layer(40, 30);
    EXPECT_TRUE(layer.blank());
    EXPECT_TRUE(layer.image().empty());
    EXPECT_EQ(layer.width(), 40);
    EXPECT_EQ(layer.paintedFraction(), 0.0f);
    layer.stroke({0, 15}, {40, 15}, 6, kRed);
    ASSERT_GT(layer.coverage(), 0.1f);
    EXPECT_FALSE(layer.blank());
    EXPECT_EQ(layer.image().width, 40);
    layer.takeDirtyRect();

    layer.clear();
    EXPECT_TRUE(layer.blank());
    EXPECT_EQ(layer.coverage(), 0.0f);
    EXPECT_EQ(layer.pixel(20, 15), Rgba8{});
    EXPECT_EQ(layer.takeDirtyRect(), (PixelRect{0, 0, 40, 30}));

    layer.clear(kBlue);
    EXPECT_EQ(layer.pixel(39, 29), Rgba8::from(kBlue));
    EXPECT_EQ(layer.coverage(), 1.0f);
}

TEST(PaintLayer, CoverageCountsPixelsAboveTheThreshold) {
    PaintLayer layer(10, 10);
    for (int x = 0; x < 10; ++x)
        layer.stamp({static_cast<float>(x) + 0.5f, 0.5f}, 0.6f, {1, 1, 1, 1}, 1);
    for (int x = 0; x < 5; ++x)
        layer.stamp({static_cast<float>(x) + 0.5f, 1.5f}, 0.6f, {1, 1, 1, 0.5f}, 1);
    EXPECT_FLOAT_EQ(layer.coverage(), 0.15f);
    EXPECT_FLOAT_EQ(layer.coverage(200), 0.10f);
}

TEST(PaintLayer, PaintedFractionCountsOnlyTheSilhouette) {
    // The silhouette is the left half of a 10 x 10 layer; paint covers its top half and spills
    // right (where the mask keeps it out) all the same.
    PaintLayer layer(10, 10);
    EXPECT_FLOAT_EQ(layer.paintedFraction(), 0) << "no paint yet";
    std::vector<uint8_t> alpha(100, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            alpha[static_cast<size_t>(y * 10 + x)] = 255;
    layer.setMask(alpha, 10, 10);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            layer.stamp({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, 0.6f, kRed, 1);
    EXPECT_FLOAT_EQ(layer.paintedFraction(), 0.5f);
    EXPECT_FLOAT_EQ(layer.coverage(), 0.25f) << "coverage counts the whole layer";
    layer.clear();
    EXPECT_FLOAT_EQ(layer.paintedFraction(), 0);
}

TEST(PaintLayer, MaskKeepsPaintInsideTheSilhouette) {
    // The silhouette is the left half; given at the layer's size and at half of it.
    for (int scale : {1, 2}) {
        const int mw = 64 / scale, mh = 32 / scale;
        PixelImage picture(mw, mh);
        for (int y = 0; y < mh; ++y)
            for (int x = 0; x < mw / 2; ++x)
                picture.setPixel(x, y, {90, 60, 30, 255});
        PaintLayer layer(64, 32);
        layer.setMask(picture);
        layer.stroke({0, 16}, {64, 16}, 10, kRed);
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(layer.pixel(x, 16).a, 255) << "scale " << scale << " x " << x;
        for (int x = 34; x < 64; ++x)
            for (int y = 0; y < 32; ++y)
                ASSERT_EQ(layer.pixel(x, y).a, 0) << "scale " << scale << " at " << x << "," << y;
        layer.clearMask();
        layer.stamp({50, 16}, 4, kRed);
        EXPECT_EQ(layer.pixel(50, 16).a, 255) << "without the mask paint lands anywhere";
    }
    // A bare alpha mask in its own bytes works the same; a mismatched one is refused.
    PaintLayer layer(4, 1);
    std::vector<uint8_t> alpha{255, 255, 0, 0};
    layer.setMask(alpha, 4, 1);
    {
        LogCapture log;
        layer.setMask(std::vector<uint8_t>(3, 255), 4, 1);
        EXPECT_TRUE(log.contains("mask"));
    }
    layer.stroke({0, 0.5f}, {4, 0.5f}, 1, kRed, 1);
    EXPECT_EQ(layer.pixel(1, 0).a, 255);
    EXPECT_EQ(layer.pixel(2, 0).a, 0) << "the refused mask must not replace the good one";
}

TEST(PaintLayer, DirtyRectHoldsExactlyWhatChanged) {
    PaintLayer layer(100, 80);
    EXPECT_TRUE(layer.dirtyRect().empty());

    struct Step {
        Vec2 from, to;
        float radius;
    };
    const Step steps[] = {{{20, 20}, {20, 20}, 5}, {{70, 60}, {90, 70}, 4}, {{-10, 40}, {3, 40}, 6}};
    for (const Step& s : steps) {
        auto before = snapshot(layer);
        layer.stroke(s.from, s.to, s.radius, kRed);
        PixelRect changed = changedPixels(before, snapshot(layer), layer.width());
        PixelRect dirty = layer.takeDirtyRect();
        EXPECT_FALSE(changed.empty());
        EXPECT_TRUE(inside(changed, dirty)) << "a changed pixel outside the dirty rect";
        EXPECT_TRUE(inside(dirty, {0, 0, 100, 80})) << "dirty rect leaves the layer";
        // No larger than the stroke's own bounding box.
        PixelRect box{static_cast<int>(std::min(s.from.x, s.to.x) - s.radius) - 1,
                      static_cast<int>(std::min(s.from.y, s.to.y) - s.radius) - 1,
                      static_cast<int>(std::abs(s.to.x - s.from.x) + 2 * s.radius) + 3,
                      static_cast<int>(std::abs(s.to.y - s.from.y) + 2 * s.radius) + 3};
        EXPECT_TRUE(inside(dirty, box));
        EXPECT_TRUE(layer.dirtyRect().empty()) << "take must empty it";
    }
    // Two stamps between takes: the union.
    layer.stamp({10, 10}, 3, kBlue);
    layer.stamp({50, 30}, 3, kBlue);
    PixelRect both = layer.takeDirtyRect();
    EXPECT_TRUE(inside({8, 8, 5, 5}, both));
    EXPECT_TRUE(inside({48, 28, 5, 5}, both));
    // Off the layer, or nonsense: nothing changes, nothing is marked.
    layer.stamp({-50, -50}, 10, kRed);
    layer.stamp({NAN, 5}, 10, kRed);
    layer.stamp({5, 5}, 0, kRed);
    layer.stroke({-500, -500}, {-400, -600}, 10, kRed);
    EXPECT_TRUE(layer.dirtyRect().empty());
}

TEST(PaintLayer, TextureStampLaysTheTexturesPixels) {
    // A 2x2 checker, tiled across the layer one texel per pixel.
    PixelImage checker(2, 2);
    checker.setPixel(0, 0, {255, 0, 0, 255});
    checker.setPixel(1, 1, {255, 0, 0, 255});
    checker.setPixel(1, 0, {0, 255, 0, 255});
    checker.setPixel(0, 1, {0, 255, 0, 255});
    PaintLayer tiled(32, 32);
    tiled.stampTexture({16, 16}, 10, checker, TextureFit::Tile, Color::white(), 1);
    for (int y = 10; y < 22; ++y)
        for (int x = 10; x < 22; ++x)
            ASSERT_EQ(tiled.pixel(x, y), checker.pixel(x % 2, y % 2)) << x << "," << y;
    // Stamping again in a nearby place keeps the same pattern: the texture is anchored to the layer.
    ASSERT_EQ(tiled.pixel(26, 15).a, 0);
    tiled.stampTexture({17.3f, 15.1f}, 10, checker, TextureFit::Tile, Color::white(), 1);
    EXPECT_EQ(tiled.pixel(26, 15), checker.pixel(0, 1));

    // Fit: the texture's left half red, right half green, stretched over the brush; tinted half.
    PixelImage halves(2, 1);
    halves.setPixel(0, 0, {255, 0, 0, 255});
    halves.setPixel(1, 0, {0, 255, 0, 255});
    PaintLayer fit(32, 32);
    fit.stampTexture({16, 16}, 8, halves, TextureFit::Fit, {0.5f, 1, 1, 1}, 1);
    EXPECT_EQ(fit.pixel(12, 16), (Rgba8{128, 0, 0, 255}));
    EXPECT_EQ(fit.pixel(20, 16), (Rgba8{0, 255, 0, 255}));

    // A texture's own transparency lets the layer show through.
    PixelImage clear(1, 1, {255, 255, 255, 0});
    fit.stampTexture({16, 16}, 8, clear, TextureFit::Tile);
    EXPECT_EQ(fit.pixel(20, 16), (Rgba8{0, 255, 0, 255}));

    // A broken texture is reported once and lays nothing.
    PixelImage broken;
    broken.width = 4;
    broken.height = 4;
    LogCapture log;
    fit.stampTexture({16, 16}, 8, broken);
    fit.stampTexture({16, 16}, 8, broken);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(fit.pixel(20, 16), (Rgba8{0, 255, 0, 255}));
}

TEST(PaintLayer, NegativeSizeGivesAnEmptyLayer) {
    LogCapture log;
    PaintLayer layer(-3, 10);
    EXPECT_TRUE(log.contains("negative"));
    layer.stroke({0, 0}, {10, 10}, 4, kRed);
    layer.clear(kRed);
    EXPECT_EQ(layer.coverage(), 0.0f);
    EXPECT_EQ(layer.pixel(0, 0), Rgba8{});
}

} // namespace
} // namespace pp
