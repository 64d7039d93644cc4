#include "casemaking/drag_hint.h"
#include "content/scenes.h"
#include "platform/asset_catalog.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/sdl/screenshot.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pp::test {
namespace {

bool holds(const Object& o, Vec2 world) {
    Vec2 p = o.worldMatrix().inverse().apply(world);
    Rect r = o.localRect();
    return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.top();
}

// The shown buttons of the running scene whose rect holds a drawn pixel of the hand (every 8th
// pixel looked at), other than the one its fingertip, its position, rests on.
std::vector<std::string> buttonsUnderHand(Harness& h, const Image& hand) {
    const Object& o = hand.object();
    const std::shared_ptr<const PixelImage> pixels = h.engine().picturePixels(hand.sprite.texture);
    if (!pixels || pixels->empty()) return {"(the hand's pixels could not be read)"};
    std::vector<Button*> buttons;
    h.scenes().active()->findAllOfType(buttons);
    const Vec2 tip = o.position().xy();
    const Rect r = o.localRect();
    std::vector<std::string> under;
    for (const Button* b : buttons) {
        const Object& bo = b->object();
        if (!bo.shownInHierarchy() || holds(bo, tip)) continue;
        bool hit = false;
        for (int y = 4; y < pixels->height && !hit; y += 8)
            for (int x = 4; x < pixels->width && !hit; x += 8) {
                if (pixels->pixel(x, y).a < 128) continue;
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels->width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels->height);
                hit = holds(bo, o.transformPoint({r.x + u * r.w, r.top() - v * r.h}));
            }
        if (hit) under.push_back(bo.path());
    }
    return under;
}

// Watches the scene's shown tap hints for 1.2 s (a tapping loop and more); a drag hint glides
// over what lies between its object and the target, so it is left out. "hand over button" lines.
std::set<std::string> handsOverButtons(Harness& h) {
    const Sprite hint = sprite("hand_hint");
    std::set<std::string> seen;
    for (int moment = 0; moment < 12; ++moment) {
        // Looked up each time: a scene may move on to the next one meanwhile (the loading scene).
        std::vector<Image*> images;
        h.scenes().active()->findAllOfType(images, true);
        for (const Image* image : images) {
            const Object& o = image->object();
            if (image->sprite.texture != hint.texture || !o.shownInHierarchy() || o.get<DragHint>()) continue;
            for (const std::string& path : buttonsUnderHand(h, *image))
                seen.insert(o.path() + " lies over " + path);
        }
        h.seconds(0.1);
    }
    return seen;
}

class Hints : public ::testing::Test {
protected:
    void SetUp() override { useAssets(AssetCatalog::load(assetsDir())); }
    // A harness that reads pictures as a headless run does.
    static void readPictures(Harness& h) { h.engine().setPictureReader(catalogPictureReader(assets())); }
};

// A hint's hand lies over nothing a player could tap but what it points at: in every scene as it
// opens, no drawn pixel of a shown hand is over another shown button.
TEST_F(Hints, NoHandLiesOverAButtonItDoesNotPointAt) {
    for (const std::string& name : sceneNames()) {
        SCOPED_TRACE("scene " + name);
        Harness h(registerScenes);
        readPictures(h);
        ASSERT_TRUE(h.load(name));
        h.seconds(2);
        for (const std::string& line : handsOverButtons(h))
            ADD_FAILURE() << line;
    }
}

// The same along the making line, at each step a tap hint shows (the door, the start button, the
// pour, the press and the made case).
TEST_F(Hints, NoHandOfTheLineLiesOverAButtonItDoesNotPointAt) {
    Harness h(registerScenes);
    readPictures(h);
    ASSERT_TRUE(h.load("CaseMaking"));
    h.seconds(1);
    auto tap = [&h](const char* what, double wait) {
        return [&h, what, wait] { return h.tap(what) && (h.seconds(wait), true); };
    };
    auto drag = [&h](const char* to) { return [&h, to] { return h.drag("Pot", to); }; };
    const std::function<bool()> steps[] = {
        tap("Bowl", 8),        tap("Door", 0),  drag("Oven"),     tap("Door", 0),
        tap("OvenButton", 11), tap("Door", 0),  drag("DropPot"),  tap("Door", 4.5),
        tap("LiquidPot", 2.6), tap("Head", 12), tap("Head", 0.2),
    };
    int k = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("after step " + std::to_string(k++));
        for (const std::string& line : handsOverButtons(h))
            ADD_FAILURE() << line;
        ASSERT_TRUE(step()) << h.lastError();
    }
    for (const std::string& line : handsOverButtons(h))
        ADD_FAILURE() << line;
}

} // namespace
} // namespace pp::test
