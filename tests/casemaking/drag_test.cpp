#include "casemaking/drag.h"
#include "casemaking/my_drag_script.h"
#include "platform/headless/harness.h"
#include "platform/ui_builder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace pp {
namespace {

using Opt = MyDragScript;

// Records each drop with where the dragged object was at that moment.
class DropProbe : public Component, public DropHandler {
public:
    int drops = 0;
    Vec3 itemAtDrop{};
    Object* item = nullptr;
    void onDrop(PointerEvent&) override {
        ++drops;
        if (item) itemAtDrop = item->position();
    }
};

// A canvas on a half-size window (so a screen pixel is two reference pixels), a drop target, and
// a shelf moved and lifted off the canvas with one 100 x 100 item on it: the item's local position
// (reference pixels in the shelf) and world position (units of 100 px) differ.
struct Playground {
    std::function<void(Node item)> configure;
    DropProbe* target = nullptr;
    Harness h{[this](SceneManager& s) {
        s.registerScene("Play", [this](Scene& scene) {
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            Node drop = canvas.image("Target").size(400, 400).at(-300, -300);
            target = drop.add<DropProbe>();
            Node shelf = canvas.child("Shelf").at(200, 100).depth(1);
            Node item = shelf.image("Item").size(100, 100).depth(5);
            item.add<CanvasGroup>();
            item_ = item;
            shelf.image("Marker").size(20, 20).at(0, 80).raycast(false);
            configure(item);
        });
    }};
    explicit Playground(std::function<void(Node)> c) : configure(std::move(c)) {
        h.engine().screen().width = 540;
        h.engine().screen().height = 960;
        h.load("Play");
        h.frames(1);
        target->item = item();
    }
    Object* item() { return item_; }
    Vec2 screenOfReference(Vec2 canvasPixels) {
        return h.engine().screen().worldToScreen(canvasPixels / Screen::pixelsPerUnit);
    }
    // Presses on the item, moves by a screen distance in steps, and optionally lifts.
    void press(Vec2 offset = {}) {
        at_ = h.screenPoint(*item()) + offset;
        h.engine().input().pointerDown(0, at_);
        h.frames(1);
    }
    void move(Vec2 screenDelta, int steps = 8) {
        Vec2 from = at_;
        for (int i = 1; i <= steps; ++i) {
            h.engine().input().pointerMove(0, from + screenDelta *
                                                         (static_cast<float>(i) / static_cast<float>(steps)));
            h.frames(1);
        }
        at_ = from + screenDelta;
    }
    void lift() {
        h.engine().input().pointerUp(0, at_);
        h.frames(1);
    }

private:
    Object* item_ = nullptr;
    Vec2 at_;
};

void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// The item starts at local (0, 0, 5) on the shelf, world (2, 1, 6). Every case drags it by
// (+100, +50) screen pixels, which is (+200, +100) reference pixels on this half-size window.
TEST(MyDragScript, OptionSettingsAgainstPositionsAfterADragAndAfterRelease) {
    struct Case {
        const char* what;
        std::function<void(MyDragScript&)> set;
        bool local;     // the positions below are local (in the shelf) or world
        Vec3 afterDrag; // at the last drag step
        Vec3 afterLift; // in the frame of the release
        Vec3 settled;   // 1.1 s later
    };
    const Case cases[] = {
        {"free, stays where dropped",
         [](MyDragScript& d) { d.ClampType = Opt::Clamping::NonClamp; },
         true,
         {200, 100, 5},
         {200, 100, 5},
         {200, 100, 5}},
        {"clamped in the parent, depth Z",
         [](MyDragScript& d) {
             d.Type = Opt::PositionType::LocalPosition;
             d.X1 = -50, d.X2 = 120, d.Y1 = -30, d.Y2 = 60, d.Z = 7;
         },
         true,
         {120, 60, 7},
         {120, 60, 7},
         {120, 60, 7}},
        {"clamped in the world, depth Z",
         [](MyDragScript& d) { d.X1 = 1, d.X2 = 5, d.Y1 = 0, d.Y2 = 1.5f, d.Z = -2; },
         false,
         {4, 1.5f, -2},
         {4, 1.5f, -2},
         {4, 1.5f, -2}},
        {"defaults: a box of nothing pins it to the world origin",
         [](MyDragScript&) {},
         false,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"back to the world start at once",
         [](MyDragScript& d) {
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
             d.MovetoStart = Opt::Movement::Fast;
         },
         false,
         {4, 2, 6},
         {2, 1, 6},
         {2, 1, 6}},
        {"back to the local start at once",
         [](MyDragScript& d) {
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
             d.MovetoStart = Opt::Movement::Fast;
             d.Type = Opt::PositionType::LocalPosition;
         },
         true,
         {200, 100, 5},
         {0, 0, 5},
         {0, 0, 5}},
        {"back to the world start over a second",
         [](MyDragScript& d) {
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
         },
         false,
         {4, 2, 6},
         {4, 2, 6},
         {2, 1, 6}},
        {"back to the local start over a second",
         [](MyDragScript& d) {
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
             d.Type = Opt::PositionType::LocalPosition;
         },
         true,
         {200, 100, 5},
         {200, 100, 5},
         {0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyDragScript* drag = nullptr;
        Playground p([&](Node item) { c.set(*(drag = item.add<MyDragScript>())); });
        auto where = [&] { return c.local ? p.item()->localPosition() : p.item()->position(); };
        expectNear(drag->StartPosition, {2, 1, 6}, "recorded world start");
        expectNear(drag->LocalPosition, {0, 0, 5}, "recorded local start");
        p.press();
        p.move({100, 50});
        expectNear(where(), c.afterDrag, "after the drag");
        p.lift();
        Vec3 lifted = where();
        bool smooth = c.afterLift.x != c.settled.x;
        if (smooth) {
            // Under way: not yet home, and half a second later between there and home.
            EXPECT_LE(lifted.x, c.afterDrag.x);
            EXPECT_GT(lifted.x, c.settled.x);
            p.h.seconds(0.5);
            EXPECT_LT(where().x, c.afterDrag.x);
            EXPECT_GT(where().x, c.settled.x);
        } else {
            expectNear(lifted, c.afterLift, "after the release");
        }
        p.h.seconds(1.1);
        expectNear(where(), c.settled, "settled");
    }
}

// Pivot: a press alone, without any movement, puts the pivot under the finger; AnyWhere keeps
// the offset.
TEST(MyDragScript, APivotGrabSnapsOnAPressWithoutMovement) {
    for (auto grab : {Opt::GrabPoint::Pivot, Opt::GrabPoint::AnyWhere}) {
        SCOPED_TRACE(static_cast<int>(grab));
        Playground p([&](Node item) {
            auto* d = item.add<MyDragScript>();
            d->GrabArea = grab;
            d->ClampType = Opt::Clamping::NonClamp;
        });
        p.press({15, 10}); // 30 and 20 reference pixels off the pivot, at world (2.3, 1.2)
        Vec3 want = grab == Opt::GrabPoint::Pivot ? Vec3{2.3f, 1.2f, 6} : Vec3{2, 1, 6};
        expectNear(p.item()->position(), want, "after the press");
        p.lift();
        expectNear(p.item()->position(), want, "after the release");
    }
}

// The marker hides while the item is held only with Indicate = Yes; a missing marker is skipped.
TEST(MyDragScript, TheMarkerHidesWhileHeld) {
    for (auto indicate : {Opt::Indicator::Yes, Opt::Indicator::No}) {
        MyDragScript* d = nullptr;
        Playground p([&](Node item) {
            d = item.add<MyDragScript>();
            d->Indicate = indicate;
            d->IndicatorImg = item->parent()->child("Marker");
            d->ClampType = Opt::Clamping::NonClamp;
        });
        Object* marker = p.h.find("Marker");
        p.press();
        EXPECT_EQ(marker->shownSelf(), indicate == Opt::Indicator::No);
        p.move({40, 0});
        EXPECT_EQ(marker->shownSelf(), indicate == Opt::Indicator::No);
        p.lift();
        EXPECT_TRUE(marker->shownSelf());
        d->IndicatorImg = nullptr;
        p.press();
        p.lift();
    }
}

// While dragged the item lets touches through to the drop target under it, which gets the drop
// after the release has already sent the item home; at drag end it blocks touches again.
TEST(MyDragScript, TouchesPassThroughWhileDraggedAndTheReturnComesBeforeTheDrop) {
    MyDragScript* d = nullptr;
    Playground p([&](Node item) {
        d = item.add<MyDragScript>();
        d->ClampType = Opt::Clamping::NonClamp;
        d->Position = Opt::OnUpPosition::StartPosition;
        d->MovetoStart = Opt::Movement::Fast;
    });
    // From the shelf at (200, 100) of the canvas to the target at (-300, -300).
    p.press();
    EXPECT_TRUE(d->canvasgroup->blocksRaycasts);
    p.move(p.screenOfReference({-300, -300}) - p.screenOfReference({200, 100}));
    EXPECT_FALSE(d->canvasgroup->blocksRaycasts);
    p.lift();
    EXPECT_EQ(p.target->drops, 1);
    expectNear(p.target->itemAtDrop, {2, 1, 6}, "home before the drop arrives");
    EXPECT_TRUE(d->canvasgroup->blocksRaycasts);
}

// A press on an item gliding home holds it where it is.
TEST(MyDragScript, APressStopsTheGlideHome) {
    Playground p([&](Node item) {
        auto* d = item.add<MyDragScript>();
        d->ClampType = Opt::Clamping::NonClamp;
        d->Position = Opt::OnUpPosition::StartPosition;
    });
    p.press();
    p.move({100, 0});
    p.lift();
    p.h.seconds(0.3);
    p.press();
    Vec3 held = p.item()->position();
    p.h.seconds(1.0);
    expectNear(p.item()->position(), held, "held still");
    p.lift();
}

// Drag's fixed rules, by name and tag, in world units: everything between x = -2 and 3 and above
// y = -3 with no upper bound in y; "GlueGun" between x = 1 and 3 whatever its tag; a "Brush" goes
// anywhere. Depth is kept.
TEST(Drag, FixedRulesByNameAndTag) {
    struct Case {
        const char* name;
        const char* tag;
        Vec2 move; // screen pixels
        Vec3 want; // world
    };
    const Case cases[] = {
        {"Item", "", {150, 300}, {3, 7, 6}},        // x held at 3, y free upwards
        {"Item", "", {-350, -300}, {-2, -3, 6}},    // held at -2 and -3
        {"Item", "", {-100, -100}, {0, -1, 6}},     // inside: follows the finger
        {"GlueGun", "Brush", {-150, 0}, {1, 1, 6}}, // the name wins over the tag
        {"GlueGun", "", {100, -300}, {3, -3, 6}},
        {"Other", "Brush", {-300, -400}, {-4, -7, 6}}, // a brush is never held back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.tag);
        Playground p([&](Node item) {
            item->name = c.name;
            item->tag = c.tag;
            item.add<Drag>();
        });
        p.press();
        p.move(c.move);
        expectNear(p.item()->position(), c.want, "after the drag");
        p.lift();
    }
}

// Only a brush jumps to the finger on a press; nothing is clamped by a press alone.
TEST(Drag, ABrushSnapsToTheFingerOnPress) {
    for (const char* tag : {"Brush", ""}) {
        SCOPED_TRACE(tag);
        Playground p([&](Node item) {
            item->tag = tag;
            item.add<Drag>();
        });
        p.press({15, 10});
        Vec3 want = std::string(tag) == "Brush" ? Vec3{2.3f, 1.2f, 6} : Vec3{2, 1, 6};
        expectNear(p.item()->position(), want, "after the press");
        p.lift();
    }
}

// A disabled handler gets nothing: no snap, no move, no change of touch blocking, no return.
TEST(DragHandlers, ADisabledHandlerReceivesNothing) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        Playground p([&](Node item) {
            item->tag = "Brush";
            if (which == 0) {
                auto* d = item.add<MyDragScript>();
                d->GrabArea = Opt::GrabPoint::Pivot;
                d->Indicate = Opt::Indicator::Yes;
                d->IndicatorImg = item->parent()->child("Marker");
                d->Position = Opt::OnUpPosition::StartPosition;
                d->setEnabled(false);
            } else {
                item.add<Drag>()->setEnabled(false);
            }
        });
        p.press({15, 10});
        p.move({-100, -100});
        EXPECT_TRUE(p.item()->get<CanvasGroup>()->blocksRaycasts);
        EXPECT_TRUE(p.h.find("Marker")->shownSelf());
        p.lift();
        expectNear(p.item()->position(), {2, 1, 6}, "untouched");
    }
}

} // namespace
} // namespace pp
