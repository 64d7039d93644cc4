/*
 * Drives fingers through the headless harness and checks which object hears which pointer event,
 * and in what order. A Recorder or Hover component writes to a Journal, and the tests compare its
 * lines after running frames. Some tests use the harness's gestures; others queue raw pointer
 * calls on the engine's Input, which take effect when a frame runs, so the frames between calls
 * are part of what is tested. Drags really move the objects, so positions matter as well as
 * events.
 */
#include "platform/canvas_group.h"
#include "platform/headless/harness.h"
#include "platform/ui_builder.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// Records every pointer event it gets as "Object:event".
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  DropHandler {
    explicit Recorder(Journal& j, bool letThrough = false) : journal(j), letThroughWhileDragged(letThrough) {}
    Journal& journal;
    // True needs a CanvasGroup on the same object, since the begin and end handlers write to it
    // directly.
    bool letThroughWhileDragged;
    // Sum of the raw screen deltas, so it equals the distance in reference pixels only at scale 1.
    Vec2 moved{};
    void log(const char* e) { journal.add(object().name + ":" + e); }
    void onPointerDown(PointerEvent&) override { log("down"); }
    void onPointerUp(PointerEvent&) override { log("up"); }
    void onPointerClick(PointerEvent&) override { log("click"); }
    void onPointerEnter(PointerEvent&) override { log("enter"); }
    void onPointerExit(PointerEvent&) override { log("exit"); }
    void onBeginDrag(PointerEvent&) override {
        log("begin");
        // The dragged object stays under the finger, so it would be the first thing hit at the
        // release; letting touches through exposes the drop target below it.
        if (letThroughWhileDragged) get<CanvasGroup>()->blocksRaycasts = false;
    }
    void onDrag(PointerEvent& e) override {
        log("drag");
        moved += e.delta; // follows the finger, as the game's drag handlers do
        // Deltas come in screen pixels and anchored positions in reference pixels: at scale 0.5 a
        // delta of 100 moves the object by 200.
        object().setAnchoredPosition(object().anchoredPosition() + e.delta / engine().screen().scaleFactor());
    }
    void onEndDrag(PointerEvent&) override {
        log("end");
        if (letThroughWhileDragged) get<CanvasGroup>()->blocksRaycasts = true;
    }
    void onDrop(PointerEvent&) override { log("drop"); }
};

struct Fixture {
    // Declared before the harness so that it is destroyed after it: the recorders in the scene
    // keep references to it.
    Journal j;
    bool letThrough = true;
    Harness h{[this](SceneManager& s) {
        s.registerScene("S", [this](Scene& scene) {
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            Node target = canvas.image("Target").at(0, -500).size(300, 300);
            target.add<Recorder>(j);
            Node piece = canvas.image("Piece").at(0, 300).size(200, 200);
            piece.add<CanvasGroup>();
            piece.add<Recorder>(j, letThrough);
            canvas.image("Button").at(400, 800).size(100, 100).add<Recorder>(j);
        });
    }};
    explicit Fixture(bool through = true) : letThrough(through) {
        h.load("S");
        h.frames(1);
    }
    std::vector<std::string> without(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& l : j.lines)
            if (l.find(kind) == std::string::npos) out.push_back(l);
        return out;
    }
    // Every event but enter and leave.
    std::vector<std::string> touches() const {
        std::vector<std::string> out;
        for (const auto& l : j.lines)
            if (l.find(":enter") == std::string::npos && l.find(":exit") == std::string::npos)
                out.push_back(l);
        return out;
    }
};

// Notes only the finger coming onto it and leaving it.
struct Hover : Component, PointerEnterHandler, PointerExitHandler {
    explicit Hover(Journal& j) : journal(j) {}
    Journal& journal;
    void onPointerEnter(PointerEvent&) override { journal.add("enter"); }
    void onPointerExit(PointerEvent&) override { journal.add("exit"); }
};

// A finger resting on something that moves: follow keeps it there every frame, where a still
// finger is left behind.
TEST(Input, AFollowingFingerRestsOnAMovingObject) {
    Journal j;
    Harness h([&j](SceneManager& s) {
        s.registerScene("S", [&j](Scene& scene) {
            Ui(scene).canvas("Canvas").image("Runner").at(-400, 0).size(100, 100).add<Hover>(j);
        });
    });
    h.load("S");
    h.frames(1);
    EXPECT_FALSE(h.follow("Runner", 0.5));
    EXPECT_NE(h.lastError().find("not down"), std::string::npos);
    ASSERT_TRUE(h.press("Runner"));
    Object* runner = h.find("Runner");
    // Runs after each frame, so the runner has already moved on by 20 when the next frame's finger
    // position is chosen.
    h.setAfterFrame([runner] { runner->setAnchoredPosition(runner->anchoredPosition() + Vec2{20, 0}); });
    ASSERT_TRUE(h.follow("Runner", 0.5));
    EXPECT_NEAR(runner->anchoredPosition().x, -400 + 20 * 30, 0.01) << "30 frames of 1/60 s";
    EXPECT_EQ(j.count("exit"), 0) << "the finger stayed on it";
    // The runner goes another 200 while the finger stands still; half its width is 50, so the
    // finger is off it long before the tenth frame.
    h.frames(10);
    EXPECT_EQ(j.count("exit"), 1) << "a finger kept still is left behind";
    // An unknown name fails without lifting the finger: the next follow works on the same press.
    EXPECT_FALSE(h.follow("Nowhere", 0.1));
    ASSERT_TRUE(h.follow("Runner", 0.1));
    EXPECT_EQ(j.count("enter"), 2) << "caught up again";
    h.setAfterFrame({});
    ASSERT_TRUE(h.release());
}

TEST(Input, OneTouchGivesPressBeginDragsReleaseDropEnd) {
    Fixture f;
    ASSERT_TRUE(f.h.drag("Piece", "Target", 4));
    // No click follows the release, and the drop reaches the target before the piece hears the
    // end.
    std::vector<std::string> expected = {"Piece:down", "Piece:begin", "Piece:drag",
                                         "Piece:drag", "Piece:drag",  "Piece:drag",
                                         "Piece:up",   "Target:drop", "Piece:end"};
    EXPECT_EQ(f.touches(), expected);
    // The drags carry the whole movement: 800 reference pixels at scale 1.
    EXPECT_NEAR(f.h.get<Recorder>("Piece")->moved.y, -800, 0.01);
}

TEST(Input, AHeldFingerDragsAndDropsLikeATouchAndBlocksOtherGesturesUntilLifted) {
    Fixture f;
    f.h.engine().screen() = Screen{540, 960}; // half scale: offsets are reference pixels
    EXPECT_FALSE(f.h.move("Piece"));
    EXPECT_NE(f.h.lastError().find("not down"), std::string::npos);
    EXPECT_FALSE(f.h.release());

    ASSERT_TRUE(f.h.press("Piece"));
    EXPECT_TRUE(f.h.fingerDown());
    f.h.seconds(0.5); // held still: nothing but the press
    // Gestures that start a press of their own; each must refuse before sending anything, as the
    // unchanged list of events after the loop shows.
    std::function<bool()> gestures[] = {
        [&] { return f.h.tap("Button"); }, [&] { return f.h.press("Button"); },
        [&] { return f.h.hold("Button", 0.1); }, [&] { return f.h.drag("Button", "Target"); }};
    for (auto& gesture : gestures) {
        EXPECT_FALSE(gesture());
        EXPECT_EQ(f.h.lastError(), "the finger is down (pressed on Piece); release it first");
    }
    EXPECT_EQ(f.touches(), std::vector<std::string>{"Piece:down"});

    // The offset counts from where the piece stands at the call: 300 - 200 = 100, reached in four
    // drags.
    ASSERT_TRUE(f.h.move("Piece", {0, -200}, 4));
    EXPECT_NEAR(f.h.find("Piece")->anchoredPosition().y, 100, 0.01) << "the piece follows the finger";
    ASSERT_TRUE(f.h.moveBy({0, -50}, 1));
    EXPECT_FALSE(f.h.move("Nowhere"));
    ASSERT_TRUE(f.h.move("Target", {}, 3));
    ASSERT_TRUE(f.h.release());
    EXPECT_FALSE(f.h.fingerDown());
    std::vector<std::string> expected = {"Piece:down", "Piece:begin"};
    // Four drags from the first move, one from moveBy and three from the move to the target; the
    // failed move to an unknown object adds none.
    expected.insert(expected.end(), 8, "Piece:drag");
    expected.insert(expected.end(), {"Piece:up", "Target:drop", "Piece:end"});
    EXPECT_EQ(f.touches(), expected);
    EXPECT_NEAR(f.h.find("Piece")->anchoredPosition().y, -500, 0.01);
    EXPECT_TRUE(f.h.tap("Button"));
}

TEST(Input, DropNeedsTheDraggedObjectToLetTouchesThrough) {
    Fixture f(false);
    // The piece was added after the target, so it lies on top, and as it still blocks touches it
    // covers the target at the release.
    f.h.drag("Piece", "Target", 4);
    EXPECT_FALSE(f.j.has("Target:drop"));
    EXPECT_TRUE(f.j.has("Piece:end"));
}

TEST(Input, ClickOnlyWithoutADragOnTheSameTarget) {
    Fixture f;
    f.h.tap("Button");
    // Dropping lines with an "e" removes enter and exit while down, up and click stay, since
    // "Button" has no "e" either; lines of Piece or Target would all vanish.
    EXPECT_EQ(f.without("e"), (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
    f.j.lines.clear();
    f.h.drag("Button", "Target", 3); // moved off: released elsewhere, no click
    EXPECT_FALSE(f.j.has("Button:click"));
}

TEST(Input, DisabledHandlersGetNothingAndSwitchingOneOffMidDragLosesOnlyItsEvents) {
    Fixture f;
    f.h.get<Recorder>("Target")->setEnabled(false);
    f.h.drag("Piece", "Target", 4);
    EXPECT_FALSE(f.j.has("Target:drop"));

    Fixture g;
    Object* piece = g.h.find("Piece");
    // Both recorders log under the object's name, so the count of a line tells how many handlers
    // got the event.
    auto* second = piece->add<Recorder>(g.j);
    Input& in = g.h.engine().input();
    Vec2 p = g.h.screenPoint(*piece);
    in.pointerDown(0, p);
    g.h.frames(1);
    in.pointerMove(0, p + Vec2{0, -50});
    g.h.frames(1);
    second->setEnabled(false);
    g.j.lines.clear();
    in.pointerMove(0, p + Vec2{0, -100});
    in.pointerUp(0, p + Vec2{0, -100});
    g.h.frames(1);
    EXPECT_EQ(g.j.count("Piece:drag"), 1) << "only the enabled handler";
    EXPECT_EQ(g.j.count("Piece:end"), 1);
}

TEST(Input, EnterAndLeaveWhileDownRecomputedEveryFrame) {
    Fixture f;
    Input& in = f.h.engine().input();
    Object* target = f.h.find("Target");
    // The target's top is at -500 + 150 = -350 and the finger at -500 + 400 = -100, still below
    // the piece's lower edge at 200.
    Vec2 p = f.h.screenPoint(*target) + Vec2{0, 400}; // empty space above the target
    in.pointerDown(0, p);
    f.h.frames(1);
    EXPECT_FALSE(f.j.has("Target:enter"));
    // No pointer call is made here: the hit test is run again for the resting finger, which is now
    // at the target's centre.
    target->setAnchoredPosition({0, -100}); // moves under the resting finger
    f.h.frames(1);
    EXPECT_TRUE(f.j.has("Target:enter"));
    target->setShown(false);
    f.h.frames(1);
    EXPECT_TRUE(f.j.has("Target:exit")) << "hiding sends leave";
    target->setShown(true);
    f.h.frames(1);
    EXPECT_EQ(f.j.count("Target:enter"), 2);
    in.pointerUp(0, p);
    f.h.frames(1);
    EXPECT_EQ(f.j.count("Target:exit"), 2) << "lifting sends leave";
}

TEST(Input, InterruptedTouchEndsWithReleaseAndDragEndButNoDrop) {
    Fixture f;
    Input& in = f.h.engine().input();
    Vec2 from = f.h.screenPoint(*f.h.find("Piece"));
    Vec2 to = f.h.screenPoint(*f.h.find("Target"));
    in.pointerDown(0, from);
    f.h.frames(1);
    // One jump onto the target both starts the drag and puts the finger where a normal release
    // would drop, so the missing drop is due to the cancel.
    in.pointerMove(0, to);
    f.h.frames(1);
    in.pointerCancel();
    f.h.frames(1);
    EXPECT_TRUE(f.j.has("Piece:up"));
    EXPECT_TRUE(f.j.has("Piece:end"));
    EXPECT_FALSE(f.j.has("Target:drop"));
}

TEST(Input, OnlyTheFirstTouchCountsAndPositionsAreClampedToTheCanvas) {
    Fixture f;
    Input& in = f.h.engine().input();
    Vec2 button = f.h.screenPoint(*f.h.find("Button"));
    in.pointerDown(0, f.h.screenPoint(*f.h.find("Piece")));
    // A second finger landing while the first is down is ignored, and its release too, though
    // together they make a full tap on the button.
    in.pointerDown(1, button);
    in.pointerUp(1, button);
    f.h.frames(1);
    EXPECT_FALSE(f.j.has("Button:down"));
    in.pointerUp(0, f.h.screenPoint(*f.h.find("Piece")));
    f.h.frames(1);

    // A wide window: the canvas sits between bars; a press in the bar lands on the canvas edge.
    f.h.engine().screen() = Screen{1920, 1080};
    Rect v = f.h.engine().screen().viewport();
    EXPECT_GT(v.x, 0);
    Vec2 inBar{v.x - 100, v.y + v.h / 2};
    EXPECT_FLOAT_EQ(f.h.engine().screen().clampToViewport(inBar).x, v.x);
}

TEST(Input, HitTestingFollowsDrawingOrderIncludingNestedCanvases) {
    Journal j;
    Harness h([&](SceneManager& s) {
        s.registerScene("S", [&](Scene& scene) {
            Ui ui(scene);
            Node back = ui.canvas("Back", 0);
            // Its own sort order counts against the other canvases, not its parent's: 10 beats
            // Front's 5 although Back is at 0.
            Node overlay = back.canvas("Overlay", 10); // nested, sorts above Front
            overlay.image("High").size(400, 400).add<Recorder>(j);
            Node front = ui.canvas("Front", 5);
            front.image("Low").size(400, 400).add<Recorder>(j);
            front.image("Plain").at(0, 600).size(200, 200); // a picture with no handler takes the touch
        });
    });
    h.load("S");
    h.frames(1);
    h.tapAt(h.engine().screen().worldToScreen({0, 0}));
    EXPECT_TRUE(j.has("High:click"));
    EXPECT_FALSE(j.has("Low:down"));
    h.find("Overlay")->get<Canvas>()->sortOrder = 1;
    h.tapAt(h.engine().screen().worldToScreen({0, 0}));
    EXPECT_TRUE(j.has("Low:click"));
}

TEST(Input, PendingSceneLoadDropsTheRestOfTheFramesEvents) {
    Journal j;
    Harness h([&](SceneManager& s) {
        s.registerScene("S", [&](Scene& scene) {
            Ui ui(scene);
            Node c = ui.canvas("Canvas");
            c.button("Go").at(-300, 0).size(200, 200).onClick([&] { h.scenes().load("S"); });
            c.image("Other").at(300, 0).size(200, 200).add<Recorder>(j);
        });
    });
    h.load("S");
    h.frames(1);
    Input& in = h.engine().input();
    Vec2 go = h.screenPoint(*h.find("Go"));
    Vec2 other = h.screenPoint(*h.find("Other"));
    in.pointerDown(0, go);
    h.frames(1);
    in.pointerUp(0, go);
    // Queued behind the release in the same frame: the click it causes asks for the load, and what
    // follows in the queue is dropped rather than sent to a scene about to go.
    in.pointerDown(0, other);
    h.frames(1);
    EXPECT_FALSE(j.has("Other:down"));
}

} // namespace
} // namespace pp::test
