#include "app/app.h"
#include "casemaking/case_making.h"
#include "casemaking/case_scene_manager.h"
#include "casemaking/oven_drop.h"
#include "casemaking/pot_trigger.h"
#include "content/config.h"
#include "content/scenes.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/rigidbody.h"
#include "platform/ui_walk.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace pp {
namespace {

// The real making line, played as a player would.
struct Game {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    explicit Game(bool contest = false, int shape = 0) {
        h.load("CaseMaking");
        GameManager::Instance->MultiMode = contest;
        GameManager::Instance->CaseSelect = shape;
        h.seconds(1);
    }
    int step() const { return CaseSceneManager::instance->i; }
    PotTrigger* pot() const { return CaseSceneManager::instance->Pot->get<PotTrigger>(); }
    // Waits up to s seconds for the step.
    bool reach(int i, double s) {
        for (double t = 0; t < s && step() != i; t += 0.1)
            h.seconds(0.1);
        return step() == i;
    }
};

TEST(Line, TheWholeLineByHandEndsInThePlaySceneOfTheMode) {
    for (bool contest : {false, true}) {
        Game g(contest, 3);
        ASSERT_TRUE(g.h.tap("Bowl"));
        ASSERT_TRUE(g.reach(1, 12)) << "pieces counted: " << g.pot()->count;
        g.h.seconds(2.2);
        ASSERT_TRUE(g.h.tap("Door"));
        EXPECT_EQ(g.step(), 2);
        ASSERT_TRUE(g.h.drag("Pot", "Oven"));
        ASSERT_EQ(g.step(), 3);
        ASSERT_TRUE(g.h.tap("Door"));
        ASSERT_EQ(g.step(), 4);
        ASSERT_TRUE(g.h.tap("OvenButton"));
        ASSERT_TRUE(g.reach(5, 12));
        EXPECT_TRUE(g.pot()->MaterialPlace->children().empty()) << "the pieces melted";
        ASSERT_TRUE(g.h.tap("Door"));
        ASSERT_EQ(g.step(), 6);
        ASSERT_TRUE(g.h.drag("Pot", "DropPot"));
        ASSERT_EQ(g.step(), 7);
        ASSERT_TRUE(g.h.tap("Door"));
        ASSERT_EQ(g.step(), 8);
        g.h.seconds(4.2); // the fade has uncovered panel 1
        ASSERT_TRUE(g.h.find("Pressing")->shownSelf());
        CaseMaking* press = CaseMaking::Instance;
        ASSERT_TRUE(g.h.tap("LiquidPot"));
        g.h.seconds(2.6);
        ASSERT_EQ(press->i, 1);
        // The press is pressed where its hint points: its head.
        ASSERT_TRUE(g.h.tap("Head"));
        g.h.seconds(12);
        ASSERT_EQ(press->i, 2);
        ASSERT_TRUE(g.h.tap("Head"));
        ASSERT_EQ(press->i, 3);
        g.h.seconds(0.7); // the head is up and the hint shows
        ASSERT_TRUE(g.h.tap("CaseMake"));
        g.h.seconds(3.5);
        EXPECT_EQ(g.h.scenes().activeName(), contest ? "MultiMode" : "SimpleMode");
    }
}

TEST(Line, APieceKnockedOutOfThePotIsPutBackAndTheLineGoesOn) {
    Game g;
    ASSERT_TRUE(g.h.tap("Bowl"));
    g.h.seconds(0.8);
    // Knock one piece far off the pot before it enters.
    Object* stray = nullptr;
    for (Object* o : g.h.find("Making")->children())
        if (o->tag == "Material" && !g.pot()->counted(o)) stray = o;
    ASSERT_NE(stray, nullptr);
    stray->setPosition({4.5f, -8, 0});
    stray->get<Rigidbody>()->setVelocity({0, 0});
    ASSERT_TRUE(g.reach(1, 12)) << "pieces counted: " << g.pot()->count;
    // The stray is brought in too, even when five are in already, and nothing is left falling.
    g.h.seconds(PotTrigger::settleAtMost);
    EXPECT_EQ(g.pot()->count, 6);
    EXPECT_EQ(stray->parent(), g.pot()->MaterialPlace);
    EXPECT_TRUE(stray->get<Rigidbody>()->removed());
}

// Watches a hint for up to two seconds: whether it shows, whether its fingertip (the hand's
// position) comes to lie on the target so that a touch there reaches it, and how far the hand
// travels while shown.
struct HintSeen {
    bool shown = false, reaches = false;
    float travel = 0;
};
HintSeen watchHint(Harness& h, const char* hint, const char* target) {
    HintSeen seen;
    Object* hand = h.find(hint);
    Object* aim = h.find(target);
    if (!hand || !aim) return seen;
    Vec3 first{};
    for (int frame = 0; frame < 120; ++frame) {
        h.frames(1);
        if (!hand->shownInHierarchy() || !hand->get<Image>()->enabled()) continue;
        Vec3 tip = hand->position();
        if (!seen.shown) first = tip;
        seen.shown = true;
        seen.travel = std::max(seen.travel, std::hypot(tip.x - first.x, tip.y - first.y));
        Object* hit = h.engine().input().raycast(h.engine().screen().worldToScreen({tip.x, tip.y}));
        seen.reaches |= hit && (hit == aim || hit->isDescendantOf(aim));
    }
    return seen;
}

// Every step's hint points at what that step waits for: a tap where a tap hint's finger rests
// reaches the control, and a drag hint's hand glides from the pot onto its drop target.
TEST(Line, EveryHintsFingertipLiesOnWhatItsStepWaitsFor) {
    Game g;
    struct Step {
        std::string hint;
        const char* target;
        const char* dropOn;         // a drag step's drop target, else null
        std::function<void()> next; // what the player does, then the line waits for its time
    };
    auto tap = [&](const char* what, double wait) {
        return [&g, what, wait] {
            ASSERT_TRUE(g.h.tap(what)) << g.h.lastError();
            g.h.seconds(wait);
        };
    };
    auto drag = [&](const char* to) {
        return [&g, to] { ASSERT_TRUE(g.h.drag("Pot", to)) << g.h.lastError(); };
    };
    const std::string making = "Canvas/Making/Hints/", pressing = "Canvas/Pressing/Hints/";
    const Step steps[] = {
        {making + "BowlHand", "Bowl", nullptr, tap("Bowl", 8)},
        {making + "DoorHand", "Door", nullptr, tap("Door", 0)},
        {making + "PotHand", "Pot", "Oven", drag("Oven")},
        {making + "DoorHand", "Door", nullptr, tap("Door", 0)},
        {making + "StartHand", "OvenButton", nullptr, tap("OvenButton", 11)},
        {making + "DoorHand", "Door", nullptr, tap("Door", 0)},
        {making + "PotHand", "Pot", "DropPot", drag("DropPot")},
        {making + "DoorHand", "Door", nullptr, tap("Door", 4.5)},
        {pressing + "PotHand", "LiquidPot", nullptr, tap("LiquidPot", 2.6)},
        {pressing + "PressHand", "Compress", nullptr, tap("Head", 12)},
        {pressing + "PressHand", "Compress", nullptr, tap("Head", 0.2)},
        {pressing + "CaseHand", "CaseMake", nullptr, tap("CaseMake", 0)},
    };
    int k = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(k++) + ": " + step.hint);
        HintSeen seen = watchHint(g.h, step.hint.c_str(), step.target);
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.reaches);
        if (step.dropOn) {
            EXPECT_GT(seen.travel, 2.0f) << "a drag hint moves the hand to the target";
            EXPECT_TRUE(watchHint(g.h, step.hint.c_str(), step.dropOn).reaches)
                << "and lands on " << step.dropOn;
        }
        step.next();
        if (HasFatalFailure()) return;
    }
    g.h.seconds(3.5);
    EXPECT_EQ(g.h.scenes().activeName(), "SimpleMode");
}

// The pour lands in the pot on its own: on each seed the six pieces lie a little differently in the
// bowl (up to 12 px and 20 degrees off their seats), and every one falls in under gravity before
// the put-back would first move a stray piece. Each then rests inside the pot when it is fixed.
TEST(Line, SixPiecesPouredFallInWithoutThePutBackOnEverySeed) {
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game g;
        Random random(static_cast<std::uint64_t>(seed));
        std::vector<Object*> pieces;
        for (Object* o : g.h.find("Bowl")->children())
            if (o->tag == "Material") pieces.push_back(o);
        ASSERT_EQ(pieces.size(), 6u);
        for (Object* p : pieces) {
            Vec3 at = p->localPosition();
            p->setLocalPosition(
                {at.x + random.range(-12.0f, 12.0f), at.y + random.range(-12.0f, 12.0f), at.z});
            p->setRotation(random.range(-20.0f, 20.0f));
        }
        ASSERT_TRUE(g.h.tap("Bowl"));
        // The bowl pours 0.7 s after the tap; the put-back's first look is 3 s after the pour.
        double t = 0;
        for (; t < 0.7 + PotTrigger::putBackSeconds - 0.1 && g.pot()->count < 6; t += g.h.step())
            g.h.frames(1);
        EXPECT_EQ(g.pot()->count, 6) << "pieces in by themselves";
        // The door comes on once they lie still, and they are fixed then.
        auto* door = g.h.get<Button>("Door");
        double waited = 0;
        for (; waited < PotTrigger::settleAtMost + 0.5 && !door->interactable(); waited += 0.1)
            g.h.seconds(0.1);
        EXPECT_TRUE(door->interactable());
        EXPECT_LT(waited, PotTrigger::settleAtMost - 1) << "they came to rest well before the last moment";
        Object* pot = g.h.find("Pot");
        for (Object* p : pieces) {
            EXPECT_EQ(p->parent(), g.pot()->MaterialPlace) << p->name;
            EXPECT_TRUE(p->get<Rigidbody>()->removed()) << p->name << " is fixed";
            Vec3 at = p->position();
            Vec2 local = pot->inverseTransformPoint({at.x, at.y});
            EXPECT_LT(std::abs(local.x), 110.0f) << p->name << " lies between the walls";
            EXPECT_LT(local.y, 94.0f) << p->name << " lies below the rim";
            EXPECT_GT(local.y, -100.0f) << p->name;
        }
    }
}

// The melt takes the colour of the chosen shape's pouch, in the pot, in the pot of melt and on the
// press's tray.
TEST(Line, TheMeltIsTheColourOfTheChosenPouch) {
    for (int shape = 0; shape < 6; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        Game g(false, shape);
        const Color want = config::line::meltColours[shape];
        for (const char* melt : {"Canvas/Making/Pot/Liquid", "Canvas/Pressing/LiquidPot/Melt",
                                 "Canvas/Pressing/Compress/Liquid"}) {
            Color c = g.h.get<Image>(melt)->color;
            EXPECT_EQ(Color(c.r, c.g, c.b, want.a), want) << melt;
        }
    }
}

// The world rect an object's picture covers (unturned).
Rect worldRect(const Object& o) {
    Rect r = o.localRect();
    Vec2 a = o.transformPoint({r.x, r.y}), b = o.transformPoint({r.right(), r.top()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The last visible picture drawn at a world point.
const Object* topDrawnAt(Harness& h, Vec2 world) {
    struct Top : UiVisitor {
        Vec2 at;
        const Object* top = nullptr;
        void visit(const UiVisit& v) override {
            if (v.alpha * v.graphic->color.a < 0.01f) return;
            if (v.graphic->hitTest(v.toCanvas.inverse().apply(at))) top = v.object;
        }
    } visitor;
    visitor.at = Screen::worldToCanvas(world);
    UiWalker walker;
    walker.walk(h.scenes(), visitor);
    return visitor.top;
}

// Let go over the bowl, on the banner strip or past the box, the pot lands whole on the canvas,
// clear of the bowl and above the strip, and the next touch grabs it again.
TEST(Line, ThePotLetGoAnywhereLandsWhereItCanBeGrabbedAgain) {
    Game g;
    ASSERT_TRUE(g.h.tap("Bowl"));
    ASSERT_TRUE(g.reach(1, 12));
    g.h.seconds(2.2);
    ASSERT_TRUE(g.h.tap("Door"));
    ASSERT_EQ(g.step(), 2);
    const float bannerTop = (config::bannerStrip - Screen::referenceHeight / 2) / Screen::pixelsPerUnit;
    const Rect bowl = worldRect(*g.h.find("Bowl"));
    const struct {
        const char* where;
        Vec2 at;
    } cases[] = {{"over the bowl", {-2.6f, 5.2f}},
                 {"on the banner strip", {-2, -9.2f}},
                 {"past the right edge", {5.3f, 0}},
                 {"at the top", {0, 9.5f}},
                 {"in the bottom corner", {-5.3f, -9.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(g.h.dragTo("Pot", c.at)) << g.h.lastError();
        g.h.seconds(0.5);
        EXPECT_EQ(g.step(), 2);
        Rect pot = worldRect(*g.h.find("Pot"));
        EXPECT_GE(pot.y, bannerTop - 0.01f);
        EXPECT_LE(pot.top(), 9.6f + 0.01f);
        EXPECT_GE(pot.x, -5.4f - 0.01f);
        EXPECT_LE(pot.right(), 5.4f + 0.01f);
        EXPECT_TRUE(pot.top() <= bowl.y || pot.x >= bowl.right())
            << "clear of the bowl: pot top " << pot.top() << ", bowl bottom " << bowl.y;
        EXPECT_TRUE(g.h.tap("Pot")) << g.h.lastError();
    }
    ASSERT_TRUE(g.h.drag("Pot", "Oven"));
    EXPECT_EQ(g.step(), 3);
}

// Held, the pot draws over what it passes: taken out of the oven, over the open door, which has
// its own layer over the pot in the oven.
TEST(Line, AHeldPotDrawsOverTheOpenDoor) {
    Game g;
    ASSERT_TRUE(g.h.tap("Bowl"));
    ASSERT_TRUE(g.reach(1, 12));
    g.h.seconds(2.2);
    ASSERT_TRUE(g.h.tap("Door"));
    ASSERT_TRUE(g.h.drag("Pot", "Oven"));
    ASSERT_TRUE(g.h.tap("Door"));
    ASSERT_TRUE(g.h.tap("OvenButton"));
    ASSERT_TRUE(g.reach(5, 12));
    ASSERT_TRUE(g.h.tap("Door"));
    ASSERT_EQ(g.step(), 6);
    g.h.seconds(0.5); // the door swings open
    Object* pot = g.h.find("Pot");
    Object* open = g.h.find("Canvas/Making/Oven/Door/Open");
    ASSERT_TRUE(open) << g.h.lastError();
    ASSERT_TRUE(open->shownInHierarchy()) << open->path() << " self " << open->shownSelf();
    ASSERT_TRUE(g.h.press("Pot"));
    Vec3 from = pot->position();
    Vec2 to = open->transformPoint(open->localRect().center());
    ASSERT_TRUE(g.h.moveBy({(to.x - from.x) * 100, (to.y - from.y) * 100}));
    Vec3 held = pot->position();
    const Object* top = topDrawnAt(g.h, {held.x, held.y});
    EXPECT_TRUE(top && (top == pot || top->isDescendantOf(pot)))
        << "drawn on top: " << (top ? top->path() : "nothing");
    ASSERT_TRUE(g.h.release());
    EXPECT_FALSE(pot->get<Canvas>()->enabled()) << "let go, it draws in its place again";
}

// The whole line played by a script with the banner up, in a 9:16 window, a taller 9:20 and 9:21
// one and a wider 3:4 one: the bars, the pot and the drop spot are never under the banner.
TEST(Line, AScriptedPlayerSeesEveryBarAndTheDropSpotAboveTheBannerAtEveryAspect) {
    for (const char* window : {"1080x1920", "1080x2400", "1080x2520", "1440x1920"}) {
        test::TempFolder folder("pp-line");
        EXPECT_EQ(runApp({"--headless", "--window", window, "--data-dir", folder.path.string(), "--script",
                          PP_TEST_DATA "/line_with_banner.pps"}),
                  0)
            << window;
    }
}

} // namespace
} // namespace pp
