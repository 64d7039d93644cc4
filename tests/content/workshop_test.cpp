#include "casemaking/my_drag_script.h"
#include "content/config.h"
#include "content/scenes.h"
#include "platform/graphic.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/object_helpers.h"
#include "platform/preset_animation.h"
#include "platform/screen.h"
#include "shell/game_manager.h"
#include "support/class_refs.h"
#include "workshop/air_gun_level2.h"
#include "workshop/level2_cleaner.h"
#include "workshop/level2_towel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace pp::test {
namespace {

// The top of the banner's strip in world units.
constexpr float bannerTop = (config::bannerStrip - Screen::referenceHeight / 2) / Screen::pixelsPerUnit;

int childrenNamed(const Object& o, const std::string& name) {
    int n = 0;
    for (const Object* c : o.children())
        n += c->name == name;
    return n;
}

// Each case shape gets its own case with its own layers in every list, and pressing the cleaner
// shows that case's first spot; nothing along the way is missing (a miss would be logged).
TEST(Workshop, EveryCaseShapeHasItsOwnCaseSpotsDustAndWetLayer) {
    for (int shape = 0; shape < 6; ++shape) {
        SCOPED_TRACE("case shape " + std::to_string(shape));
        FreshClassRefs refs;
        Harness h(registerScenes);
        ASSERT_TRUE(h.load("OrdersGallery")); // its game state is kept into the workshop
        h.frames(1);
        GameManager::Instance->CaseSelect = shape;
        LogCapture log;
        ASSERT_TRUE(h.load("SimpleMode"));
        h.seconds(1);
        ASSERT_TRUE(h.tap("Canvas/Workshop/LeftMenuLevel2/Button[0]")) << h.lastError();
        h.seconds(0.6);

        const std::string cases = "Canvas/Workshop/GamePlay/Case/Case";
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(h.find(cases + std::to_string(k))->shownSelf(), k == shape) << "Case" << k;
        Object* chosen = h.find(cases + std::to_string(shape));
        Object* spots = h.find(cases + std::to_string(shape) + "/Spots");
        ASSERT_TRUE(spots && spots->shownInHierarchy());
        EXPECT_EQ(childrenNamed(*spots, "Water"), 7);
        for (int i = 0; i < 7; ++i) {
            Object* spot = h.find(cases + std::to_string(shape) + "/Spots/Water[" + std::to_string(i) + "]");
            EXPECT_EQ(spot->shownInHierarchy(), i == 0) << "spot " << i;
        }
        Object* wet = chosen->children()[1];
        EXPECT_GE(childrenNamed(*wet, "Dry"), 2);
        EXPECT_EQ(h.get<Level2Cleaner>("Cleaner")->Water[static_cast<size_t>(shape)], spots);
        EXPECT_EQ(h.get<AirGunLevel2>("AirGun")->Wet[static_cast<size_t>(shape)], wet);
        EXPECT_EQ(h.get<Level2Towel>("Towel")->Dust[static_cast<size_t>(shape)]->parent(),
                  chosen->children()[0]);
        for (const auto& [level, line] : log.lines)
            EXPECT_EQ(level, LogLevel::Info) << line;
    }
}

// An object's rect in world units: left, bottom, right, top.
Rect worldBox(const Object& o) {
    Rect r = o.localRect();
    Vec2 a = o.transformPoint({r.x, r.y}), b = o.transformPoint({r.right(), r.top()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// On a taller or a wider window the top row (back, coins, settings, the contest's clock) keeps
// to the window's top and the left menu to its left edge, as far from them as on the canvas;
// so they stay after the window changes shape and after the menu and the row slide out and in.
TEST(Workshop, TheTopRowAndTheMenuKeepToTheWindowsEdges) {
    struct Shape {
        int w, h; // the window; it shows all of its shape, no bars
    };
    const Shape shapes[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}};
    const char* const row[] = {"Canvas/Workshop/UI/Back", "Canvas/Workshop/UI/CoinBar",
                               "Canvas/Workshop/UI/Settings", "TimerObj"};
    const char* const menu = "Canvas/Workshop/LeftMenuLevel2";
    // From the window's top (the row) and its left edge (the menu), in world units.
    auto gaps = [&](Harness& h, Shape s) {
        std::vector<float> g;
        for (const char* path : row)
            g.push_back(static_cast<float>(s.h) / 200 - worldBox(*h.find(path)).top());
        g.push_back(worldBox(*h.find(menu)).x + static_cast<float>(s.w) / 200);
        return g;
    };
    std::vector<float> onCanvas;
    for (bool resized : {false, true}) {
        for (Shape s : shapes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) +
                         (resized ? ", resized after the load" : ""));
            FreshClassRefs refs;
            Harness h(registerScenes);
            if (!resized) h.engine().screen() = Screen{s.w, s.h};
            ASSERT_TRUE(h.load("MultiMode"));
            h.seconds(1.5);
            if (resized) {
                h.engine().screen() = Screen{s.w, s.h};
                h.frames(1);
            }
            std::vector<float> now = gaps(h, s);
            if (onCanvas.empty()) onCanvas = now;
            for (size_t i = 0; i < now.size(); ++i)
                EXPECT_NEAR(now[i], onCanvas[i], 0.01f) << (i < std::size(row) ? row[i] : menu);
            // Out and back in: the menu's "Close" and "Open", the row's "Back".
            Object* left = h.find(menu);
            restartClip(left, "Close");
            for (const char* path : row)
                if (h.find(path)->get<PresetAnimation>()) restartClip(h.find(path), "Back");
            h.seconds(1);
            restartClip(left, "Open");
            h.seconds(1);
            EXPECT_NEAR(gaps(h, s).back(), onCanvas.back(), 0.01f) << "the menu, back in";
        }
    }
}

// The banner covers the foot of the canvas: no picture, text or control of the workshop or its
// bench lies there, hidden ones included (bars, tools, the hand-over screen), and no tool can be
// dragged onto it. Full-canvas layers (backgrounds, shades, fades, the photo) are left out.
TEST(Workshop, NothingLiesOnTheBannerStrip) {
    for (const char* name : {"SimpleMode", "MultiMode", "WorkshopGallery"}) {
        SCOPED_TRACE(name);
        FreshClassRefs refs;
        Harness h(registerScenes);
        ASSERT_TRUE(h.load(name));
        h.frames(1);
        h.scenes().active()->visit([&](Object& o) {
            if (!o.get<Graphic>() || o.size().y >= 1900) return true;
            Rect r = o.localRect();
            float lowest = 1e9f;
            for (Vec2 corner :
                 {Vec2{r.x, r.y}, Vec2{r.right(), r.y}, Vec2{r.x, r.top()}, Vec2{r.right(), r.top()}})
                lowest = std::min(lowest, o.transformPoint(corner).y);
            EXPECT_GE(lowest, bannerTop - 0.01f) << o.path();
            return true;
        });
        std::vector<MyDragScript*> tools;
        h.scenes().active()->findAllOfType(tools, true);
        EXPECT_FALSE(tools.empty());
        for (MyDragScript* tool : tools) {
            const Object& o = tool->object();
            float halfHeight = o.size().y / 2 * o.worldMatrix().d;
            EXPECT_GE(tool->Y1 - halfHeight, bannerTop - 0.01f) << o.path();
        }
    }
}

// The photo's frame lies round the case and its glow on the window's edges at every window shape
// (a picture stretched over the window puts the corners elsewhere on a taller or wider one), and
// the whole of it zooms about the canvas's centre. It is made of small parts: no picture over
// 0.3 MB of pixels, each drawn at its own size once the zoom is over (another size costs a copy),
// and under 1 MB in all.
TEST(Workshop, ThePhotosFrameIsSmallPartsRoundTheCaseAtEveryWindowShape) {
    for (Vec2 window : {Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        FreshClassRefs refs;
        Harness h(registerScenes);
        h.engine().screen() = Screen{static_cast<int>(window.x), static_cast<int>(window.y)};
        ASSERT_TRUE(h.load("SimpleMode"));
        h.seconds(1);
        Object* capture = h.find("Capture");
        ASSERT_TRUE(capture);
        std::vector<Object*> corners;
        for (Object* c : capture->children())
            if (c->name == "Corner") corners.push_back(c);
        ASSERT_EQ(corners.size(), 4u);
        auto centre = [](const Object* o) { return o->transformPoint(o->localRect().center()); };

        capture->setShown(true);
        h.frames(1);
        const float zoom = capture->localScale().x;
        EXPECT_GT(zoom, 1.01f) << "the snap starts zoomed in";
        std::vector<Vec2> zoomed;
        for (Object* c : corners)
            zoomed.push_back(centre(c));
        h.seconds(1);
        ASSERT_EQ(capture->localScale().x, 1);

        const Vec2 caseAt = centre(h.find("Canvas/Workshop/GamePlay/Case"));
        size_t bytes = 0;
        for (size_t k = 0; k < corners.size(); ++k) {
            const Object& c = *corners[k];
            const Vec2 at = centre(&c), off = at - caseAt;
            EXPECT_NEAR(std::abs(off.x), 2.4f, 0.01f) << "corner " << k;
            EXPECT_NEAR(std::abs(off.y), 2.4f, 0.01f) << "corner " << k;
            EXPECT_LT(c.localScale().x * off.x, 0) << "corner " << k << " bends away from the case";
            EXPECT_GT(c.localScale().y * off.y, 0) << "corner " << k << " bends away from the case";
            EXPECT_NEAR(zoomed[k].x, at.x * zoom, 0.01f) << "corner " << k << " zooms about the centre";
            EXPECT_NEAR(zoomed[k].y, at.y * zoom, 0.01f) << "corner " << k << " zooms about the centre";
        }
        const float left = -window.x / 200, right = window.x / 200, top = window.y / 200;
        EXPECT_NEAR(worldBox(*h.find("GlowLeft")).x, left, 0.01f);
        EXPECT_NEAR(worldBox(*h.find("GlowRight")).right(), right, 0.01f);
        EXPECT_NEAR(worldBox(*h.find("GlowTop")).top(), top, 0.01f);
        EXPECT_NEAR(worldBox(*h.find("GlowTop")).w, right - left, 0.01f);
        EXPECT_NEAR(worldBox(*h.find("GlowBottom")).y, -window.y / 200 + config::bannerStrip / 100, 0.01f)
            << "on the banner's strip's top";

        std::vector<Image*> images;
        std::function<void(Object&)> walk = [&](Object& o) {
            o.getAll<Image>(images);
            for (Object* c : o.children())
                walk(*c);
        };
        walk(*capture);
        for (const Image* image : images) {
            if (!image->sprite.valid()) continue; // a plain rect holds no picture
            const Object& o = image->object();
            const Vec2 size = image->sprite.size;
            const size_t picture = static_cast<size_t>(size.x * size.y) * 4;
            EXPECT_LE(picture, 300'000u) << o.path();
            EXPECT_EQ(o.size(), size) << o.path();
            EXPECT_EQ(std::abs(o.localScale().x) * std::abs(o.localScale().y), 1) << o.path();
            bytes += picture;
        }
        EXPECT_LT(bytes, 1'000'000u);
    }
}

} // namespace
} // namespace pp::test
