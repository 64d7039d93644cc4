#include "platform/asset_catalog.h"
#include "platform/draw_list.h"
#include "platform/sdl/draw_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace pp::test {
namespace {

const std::filesystem::path dataDir = PP_TEST_DATA;

Affine turned(Vec2 at, float degrees, float scale = 1) {
    return Affine::trs(at, degrees, {scale, scale});
}

// A frame of every kind of run: turned pictures without and with a clip, a blit between runs,
// plain translucent polygons, tinted pictures, quarter and half turns (whose corners line up
// with the pixel grid) and the same texture again after other runs.
DrawList mixedList() {
    DrawList list;
    TextureId coin = textureId("coin"), pink = textureId("button_round_pink");
    const Rect box{-64, -64, 128, 128};
    list.addRect(0, Affine{}, {0, 0, 1080, 1920}, Color::hex("#cde8f0"));
    for (int i = 0; i < 6; ++i) // run 1
        list.addRect(coin, turned({180.0f + 140 * i, 1700}, 10.0f * (i + 1)), box, Color::white());
    list.setClip(true, {300, 1300, 400, 200});
    for (int i = 0; i < 3; ++i) // run 2
        list.addRect(coin, turned({340.0f + 160 * i, 1400}, 25.0f * i + 5, 1.5f), box, Color::white());
    list.setClip(false, {});
    list.addRect(coin, Affine::trs({540, 1150}, 0, {1, 1}), box, Color::white()); // a blit
    DrawVertex fan[5] = {{{100, 700}, {}, Color::rgba8(255, 111, 163, 160)},
                         {{400, 650}, {}, Color::rgba8(255, 111, 163, 160)},
                         {{450, 900}, {}, Color::rgba8(79, 203, 156, 200)},
                         {{250, 1050}, {}, Color::rgba8(79, 203, 156, 200)},
                         {{80, 900}, {}, Color::rgba8(255, 246, 233, 120)}};
    list.addPolygon(0, fan, 5); // run 3
    DrawVertex tri[3] = {{{300, 800}, {}, Color::rgba8(91, 58, 85, 128)},
                         {{700, 760}, {}, Color::rgba8(91, 58, 85, 128)},
                         {{520, 1000}, {}, Color::rgba8(91, 58, 85, 128)}};
    list.addPolygon(0, tri, 3);
    for (int i = 0; i < 2; ++i) // run 4
        list.addRect(pink, turned({700.0f + 180 * i, 850}, -20.0f - 15 * i), {-90, -90, 180, 180},
                     Color{1, 1, 1, 0.6f});
    for (int i = 0; i < 3; ++i) // run 5
        list.addRect(coin, turned({250.0f + 280 * i, 400}, 90.0f * (i + 1), 1.25f), box,
                     Color{1, 0.9f, 0.8f, i == 2 ? 0.5f : 1.0f});
    return list;
}

// The batched frame against the picture the renderer made when it drew one triangle a call.
TEST(DrawListRenderer, RunsDrawTheSamePixelsInOneCallEach) {
    DrawList list = mixedList();
    OffscreenRenderer r(assets(), 540, 960);
    r.render(list);
    if (const char* out = std::getenv("POUCH_PARLOR_WRITE_ORACLE")) r.save(out);
    Picture got = r.picture(), want = readPicture(dataDir / "mixed_runs.png");
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    size_t differing = 0;
    int x0 = got.width, y0 = got.height, x1 = -1, y1 = -1;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(got.width) + static_cast<size_t>(x)) * 4;
            if (std::equal(&got.rgba[i], &got.rgba[i + 3], &want.rgba[i])) continue;
            ++differing;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    EXPECT_EQ(differing, 0u) << "pixels differ within " << x0 << "," << y0 << " .. " << x1 << "," << y1;
    EXPECT_EQ(r.geometryCalls(), 5u);
}

// Above the budget the pictures a frame did not draw, and their scaled copies, are released and
// decoded again when drawn: the frame after comes out the same, pixel for pixel.
TEST(DrawListRenderer, TexturesReleasedAboveTheBudgetComeBackTheSame) {
    DrawList mixed = mixedList(), background;
    background.addRect(0, Affine{}, {0, 0, 1080, 1920}, Color::hex("#cde8f0"));
    OffscreenRenderer r(assets(), 540, 960);
    r.setTextureBudget(1);
    r.render(mixed);
    Picture before = r.picture();
    FrameStats::Textures held = r.textureMemory();
    EXPECT_GT(held.residentBytes, 1u); // what a frame draws stays, even above the budget
    EXPECT_EQ(held.released, 0u);
    r.render(background);
    FrameStats::Textures after = r.textureMemory();
    EXPECT_EQ(after.residentBytes, 0u);
    EXPECT_GE(after.released, 3u); // the coin, its scaled copy and the round button
    EXPECT_EQ(after.peakBytes, held.peakBytes);
    r.render(mixed);
    EXPECT_EQ(r.picture().rgba, before.rgba);
    EXPECT_EQ(r.textureMemory().residentBytes, held.residentBytes);

    OffscreenRenderer roomy(assets(), 540, 960); // the default budget keeps them all
    roomy.render(mixed);
    roomy.render(background);
    EXPECT_EQ(roomy.textureMemory().released, 0u);
    EXPECT_EQ(roomy.textureMemory().budgetBytes, FrameStats::Textures::defaultBudgetBytes);
}

// Making a scaled copy of a picture for a blit used to leave the picture and the plain fill without
// blending, so a later turned copy showed a black box and a translucent polygon came out solid.
TEST(DrawListRenderer, TrianglesAfterAScaledBlitStillBlend) {
    TextureId coin = textureId("coin");
    const Rect box{-64, -64, 128, 128};
    const Color sky = Color::rgba8(200, 230, 240);
    DrawList list;
    list.addRect(0, Affine{}, {0, 0, 1080, 1920}, sky);
    list.addRect(coin, Affine::trs({300, 300}, 0, {1.5f, 1.5f}), box, Color::white()); // scaled: 96 px
    list.addRect(coin, turned({700, 300}, 30), box, Color::white());
    DrawVertex tri[3] = {{{100, 1000}, {}, Color{0, 0, 0, 0.5f}},
                         {{900, 1000}, {}, Color{0, 0, 0, 0.5f}},
                         {{500, 1600}, {}, Color{0, 0, 0, 0.5f}}};
    list.addPolygon(0, tri, 3);
    OffscreenRenderer r(assets(), 540, 960);
    for (int frame = 0; frame < 2; ++frame) { // the copy is made in the first frame, kept for the next
        r.render(list);
        Picture p = r.picture();
        // The turned coin's bounding box corner (canvas 700 - 64, 300 + 64) shows the sky.
        Color corner = p.at(320, 960 - 181);
        EXPECT_NEAR(corner.r, sky.r, 2.0f / 255) << "frame " << frame;
        EXPECT_NEAR(corner.b, sky.b, 2.0f / 255) << "frame " << frame;
        // Half black over the sky.
        Color shade = p.at(250, 960 - 600);
        EXPECT_NEAR(shade.g, sky.g / 2, 3.0f / 255) << "frame " << frame;
    }
}

// A frame that opens with an opaque picture over the whole canvas skips the canvas fill; with a
// first command that lets the canvas through (an invisible rect) it is filled. Both look the same,
// at the canvas's own shape, grown across or up, and with bars beside or above it past 3:4 and 9:21,
// and the bars keep their colour.
TEST(DrawListRenderer, TheCanvasFillUnderAnOpaqueBackgroundChangesNoPixel) {
    auto frame = [](bool invisibleFirst) {
        DrawList list;
        if (invisibleFirst) list.addRect(0, Affine{}, {0, 0, 10, 10}, Color{1, 1, 1, 0});
        list.addRect(textureId("bg_menu"), Affine{}, {-180, -300, 1440, 2520}, Color::white());
        list.addRect(textureId("coin"), turned({540, 960}, 20), {-64, -64, 128, 128}, Color::white());
        return list;
    };
    const struct {
        int width, height;
        int barX, barY; // a pixel in a bar, or -1
    } sizes[] = {{540, 960, -1, -1},
                 {700, 960, -1, -1},
                 {540, 1200, -1, -1},
                 {800, 960, 10, 480},
                 {540, 1400, 270, 5}};
    for (const auto& size : sizes) {
        OffscreenRenderer skipped(assets(), size.width, size.height),
            filled(assets(), size.width, size.height);
        skipped.render(frame(false));
        filled.render(frame(true));
        Picture a = skipped.picture(), b = filled.picture();
        EXPECT_TRUE(a.rgba == b.rgba) << size.width << "x" << size.height;
        if (size.barX >= 0) {
            Color bar = a.at(size.barX, size.barY);
            EXPECT_NEAR(bar.r, 0x5b / 255.0f, 1e-3f) << size.width << "x" << size.height;
            EXPECT_NEAR(bar.b, 0x55 / 255.0f, 1e-3f) << size.width << "x" << size.height;
        }
    }
}

// Memory follows what is on screen: a picture whose drawn size changes every frame keeps one scaled
// copy, not one per size it passed; new pictures get their room before they are made, so the old
// and the new never add up past the budget; pictures not drawn for idleFrames are released below
// the budget too; and each comes back the same when drawn again.
TEST(DrawListRenderer, TexturesFollowWhatIsOnScreen) {
    const TextureId coin = textureId("coin"), pink = textureId("button_round_pink");
    const size_t coinBytes = 128 * 128 * 4, pinkBytes = 200 * 200 * 4;
    auto one = [](TextureId id, float scale, float side = 128) { // side: the picture's own
        DrawList list;
        list.addRect(0, Affine{}, {0, 0, 1080, 1920}, Color::hex("#cde8f0"));
        list.addRect(id, Affine::trs({540, 960}, 0, {scale, scale}), {-side / 2, -side / 2, side, side},
                     Color::white());
        return list;
    };
    {
        OffscreenRenderer r(assets(), 1080, 1920);
        for (int frame = 0; frame < 10; ++frame)
            r.render(one(coin, 1.1f + 0.05f * static_cast<float>(frame)));
        const size_t copy = 198 * 198 * 4; // 128 px at 1.55, the last size
        EXPECT_EQ(r.textureMemory().residentBytes, coinBytes + copy);
    }
    {
        OffscreenRenderer r(assets(), 1080, 1920);
        r.setTextureBudget(pinkBytes);
        r.render(one(coin, 1));
        r.render(one(pink, 1, 200));
        EXPECT_EQ(r.textureMemory().peakBytes, pinkBytes); // the coin went before the button came
        EXPECT_EQ(r.textureMemory().released, 1u);
    }
    {
        OffscreenRenderer r(assets(), 540, 960); // the default budget holds them all
        DrawList mixed = mixedList();
        r.render(mixed);
        Picture before = r.picture();
        const size_t held = r.textureMemory().residentBytes;
        const uint64_t idle = DrawListRenderer::idleFrames;
        for (uint64_t frame = 0; frame < idle / 2; ++frame)
            r.render(one(0, 1));
        EXPECT_EQ(r.textureMemory().residentBytes, held); // briefly away: kept
        for (uint64_t frame = 0; frame < idle; ++frame)
            r.render(one(0, 1));
        EXPECT_EQ(r.textureMemory().residentBytes, 0u);
        r.render(mixed);
        EXPECT_EQ(r.picture().rgba, before.rgba);
    }
}

// In a smaller window a picture drawn only through its scaled copy for idleFrames keeps just the
// copy; a blit at another size or a turn decodes it again, and every frame looks as a fresh
// renderer draws it.
TEST(DrawListRenderer, APictureDrawnOnlySmallerKeepsOnlyItsCopy) {
    auto frame = [](float scale, float degrees) {
        DrawList list;
        list.addRect(0, Affine{}, {0, 0, 1080, 1920}, Color::hex("#cde8f0"));
        list.addRect(textureId("coin"), turned({540, 960}, degrees, scale), {-64, -64, 128, 128},
                     Color::white());
        return list;
    };
    auto fresh = [](const DrawList& list) {
        OffscreenRenderer r(assets(), 540, 960);
        r.render(list);
        return r.picture().rgba;
    };
    OffscreenRenderer r(assets(), 540, 960);
    for (const auto& [scale, degrees] : {std::pair{1.5f, 0.0f}, {1.0f, 30.0f}}) {
        for (int i = 0; i < 200; ++i)
            r.render(frame(1, 0));
        EXPECT_EQ(r.textureMemory().residentBytes, size_t{64} * 64 * 4); // the copy at half size
        EXPECT_EQ(r.picture().rgba, fresh(frame(1, 0)));
        r.render(frame(scale, degrees));
        EXPECT_EQ(r.picture().rgba, fresh(frame(scale, degrees))) << scale << " " << degrees;
    }
}

// A text that grows over frames (a popup opening) keeps one rendered string, not one per size;
// another text and the same text in another font stay.
TEST(DrawListRenderer, AGrowingTextKeepsOneRenderedString) {
    auto frame = [](float scale) {
        DrawList list;
        DrawText grows;
        grows.text = "Break time";
        grows.font = "bold";
        grows.size = 64;
        grows.color = Color::white();
        grows.rect = {-300, -50, 600, 100};
        grows.toCanvas = Affine::trs({540, 960}, 0, {scale, scale});
        DrawText still = grows, other = grows;
        still.text = "Tap to go on";
        still.toCanvas = Affine::trs({540, 600}, 0, {1, 1});
        other.font = "regular";
        other.toCanvas = still.toCanvas;
        list.addText(grows);
        list.addText(still);
        list.addText(other);
        return list;
    };
    OffscreenRenderer r(assets(), 540, 960);
    for (int i = 0; i < 12; ++i)
        r.render(frame(0.5f + 0.05f * static_cast<float>(i)));
    EXPECT_EQ(r.cachedTexts(), 3u);
}

// A counter running through hundreds of values in a wide box (a coin count) keeps its rendered
// strings within the text budget: each as wide as it is, the least recently drawn going first.
TEST(DrawListRenderer, ACountingNumberKeepsItsStringsWithinTheBudget) {
    auto number = [](const std::string& text, float outline) {
        DrawList list;
        DrawText count;
        count.text = text;
        count.font = "bold";
        count.size = 72;
        count.outline = outline;
        count.wrap = true;
        count.color = Color::white();
        count.rect = {-180, -50, 360, 100};
        count.toCanvas = Affine::trs({540, 960}, 0, {1, 1});
        list.addText(count);
        return list;
    };
    OffscreenRenderer r(assets(), 1080, 1920);
    for (int value = 0; value < 400; ++value)
        r.render(number(std::to_string(value * 7), 4));
    const size_t one = 360 * 100 * 4; // a string as wide as its box, with its outline: at most
    EXPECT_LE(r.textureMemory().textPeakBytes, TextCache::budgetBytes + 2 * one);
    OffscreenRenderer single(assets(), 1080, 1920);
    single.render(number("7", 0));
    EXPECT_LT(single.textureMemory().textPeakBytes, one / 4) << "a short number is narrower than its box";
}

// A background is drawn at its own size (1440 x 2520), centred, so it bleeds past the canvas into
// any window; a window keeps only the part its shape shows, at its own scale.
const Rect background{-180, -300, 1440, 2520};

DrawList backgroundFrame(float slide) {
    DrawList list;
    Rect moved = background;
    moved.x -= slide;
    list.addRect(textureId("bg_menu"), Affine{}, moved, Color::white());
    if (slide > 0) { // the next panel's background following it in, drawn over its bleed
        moved.x += 1080;
        list.addRect(textureId("bg_shop"), Affine{}, moved, Color::white());
    }
    list.addRect(textureId("coin"), turned({540, 960}, 20), {-64, -64, 128, 128}, Color::white());
    return list;
}

// The same frames through a renderer that has drawn the backgrounds turned, which keeps them whole.
std::vector<uint8_t> drawnWhole(const DrawList& list, int width, int height) {
    OffscreenRenderer r(assets(), width, height);
    DrawList turnedOnce;
    for (const char* name : {"bg_menu", "bg_shop"})
        turnedOnce.addRect(textureId(name), turned({540, 960}, 10), background, Color::white());
    r.render(turnedOnce);
    r.render(list);
    return r.picture().rgba;
}

TEST(DrawListRenderer, ABackgroundKeepsThePartTheWindowShows) {
    struct Case {
        int width, height;
        size_t keptW, keptH; // bg_menu's texture
    } cases[] = {
        {1080, 1920, 1080, 1920}, {1080, 2400, 1080, 2400}, {1440, 1920, 1440, 1920}, {540, 960, 540, 960}};
    for (const Case& c : cases) {
        for (float slide : {0.0f, 300.0f}) {
            OffscreenRenderer r(assets(), c.width, c.height);
            r.render(backgroundFrame(slide));
            // The backgrounds are opaque: 16 bits a pixel in software.
            const size_t coin = 128 * 128 * 4, bytes = c.keptW * c.keptH * 2 * (slide > 0 ? 2 : 1);
            EXPECT_EQ(r.textureMemory().residentBytes, bytes + coin) << c.width << "x" << c.height;
            std::vector<uint8_t> whole = drawnWhole(backgroundFrame(slide), c.width, c.height);
            if (c.width == 540) {
                // Cut, then scaled: within rounding of the whole picture scaled.
                Picture got = r.picture();
                ASSERT_EQ(got.rgba.size(), whole.size());
                int worst = 0;
                for (size_t i = 0; i < whole.size(); ++i)
                    worst = std::max(worst, std::abs(int(got.rgba[i]) - int(whole[i])));
                EXPECT_LE(worst, 40) << slide;
            } else {
                EXPECT_EQ(r.picture().rgba, whole) << c.width << "x" << c.height << " slide " << slide;
            }
        }
    }
}

// A background kept for one window serves a smaller one and is decoded again for a window that
// shows more of it; other pictures are kept whole at any window.
TEST(PictureFit, ABackgroundKeptForOneWindowServesOnlyWhatItHolds) {
    const PictureFit kept = fitPicture(1440, 2520, Screen{1080, 1920}, true);
    EXPECT_EQ(kept.part.w * kept.part.h, 1080 * 1920);
    struct Case {
        Screen window;
        bool crop, held;
    } cases[] = {{{1080, 1920}, true, true},
                 {{540, 960}, true, true},
                 {{1080, 2400}, true, false},
                 {{1440, 1920}, true, false},
                 {{1080, 1920}, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(kept.holds(fitPicture(1440, 2520, c.window, c.crop)), c.held)
            << c.window.width << "x" << c.window.height << (c.crop ? "" : " whole");
    const PictureFit coin = fitPicture(128, 128, Screen{540, 960}, true);
    EXPECT_FALSE(coin.fitted);
    EXPECT_EQ(coin.part.w, 128);
}

// A picture converted straight into a texture's pixels reads as the picture converted by SDL:
// every picture the game ships, whatever its file's format (palette, colour key, alpha).
TEST(DrawListRenderer, APictureConvertedIntoItsTextureReadsAsAConvertedOne) {
    const AssetCatalog& catalog = assets();
    size_t pictures = 0;
    for (const Asset& a : catalog.entries()) {
        if (a.kind != AssetKind::Picture) continue;
        // Backgrounds are cut to a 9:16 window's part.
        DecodedPicture loaded = decodePicture(catalog, a, Screen{1080, 1920}, true, true);
        ASSERT_TRUE(loaded.asLoaded) << a.name;
        const SDL_Rect part = loaded.fit.part;
        SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded.asLoaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(convertPicture(loaded.asLoaded, part, into)) << a.name;
        size_t differ = 0;
        auto at = [](const SDL_Surface* s, int x, int y) {
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        };
        bool opaque = true;
        for (int y = 0; y < part.h; ++y)
            for (int x = 0; x < part.w; ++x) {
                Uint32 got = at(into, x, y), want = at(whole, part.x + x, part.y + y);
                if (got != want) ++differ;
                opaque = opaque && (want >> 24) == 255;
            }
        EXPECT_EQ(differ, 0u) << a.name;
        EXPECT_EQ(opaquePixels(into), opaque) << a.name;
        if (opaqueSource(loaded.asLoaded)) {
            EXPECT_TRUE(opaque) << a.name;
        }
        SDL_FreeSurface(into);
        SDL_FreeSurface(whole);
        freePicture(loaded);
        ++pictures;
    }
    EXPECT_GT(pictures, 100u);
}

// A window's first screen is decoded while the window opens: each picture of the list is handed
// over once, a background only to a window it was kept large enough for (another one decodes it
// again), and what is never taken is freed with the rest.
TEST(PicturesAhead, HandsEachPictureOfTheListOverOnce) {
    DrawList list;
    list.addRect(textureId("bg_menu"), Affine{}, background, Color::white());
    list.addRect(textureId("coin"), turned({540, 960}, 20), {-64, -64, 128, 128}, Color::white());
    list.addRect(textureId("coin"), turned({540, 600}, 0), {-64, -64, 128, 128}, Color::white());
    const Screen half{540, 960}, full{1080, 1920};
    DecodedPicture d;
    {
        PicturesAhead ahead(assets(), list, half);
        EXPECT_FALSE(ahead.take(textureId("button_round_pink"), half, true, d)); // not in the list
        ASSERT_TRUE(ahead.take(textureId("coin"), full, true, d)); // not a background: any window
        EXPECT_EQ(d.surface->w, 128);
        SDL_FreeSurface(d.surface);
        EXPECT_FALSE(ahead.take(textureId("coin"), full, true, d));
        EXPECT_FALSE(ahead.take(textureId("bg_menu"), full, true, d)); // kept for half size
    }
    {
        PicturesAhead ahead(assets(), list, full);
        EXPECT_FALSE(ahead.take(textureId("bg_menu"), full, false, d)); // cut, and wanted whole
    }
    PicturesAhead ahead(assets(), list, half);
    ASSERT_TRUE(ahead.take(textureId("bg_menu"), half, true, d));
    EXPECT_EQ(d.surface->w, 540);
    EXPECT_EQ(d.surface->h, 960);
    EXPECT_TRUE(d.opaque);
    SDL_FreeSurface(d.surface);
}

} // namespace
} // namespace pp::test
