#include "casemaking/my_drag_script.h"
#include "content/config.h"
#include "content/scenes.h"
#include "platform/graphic.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "shell/game_manager.h"
#include "support/class_refs.h"
#include "workshop/air_gun_level2.h"
#include "workshop/level2_cleaner.h"
#include "workshop/level2_towel.h"

#include <gtest/gtest.h>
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

} // namespace
} // namespace pp::test
