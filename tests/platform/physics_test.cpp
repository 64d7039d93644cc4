/*
 * Runs the physics world without a display and checks which trigger events objects hear, in what
 * order and at which step, and how bodies move. A test describes a scene in a build function,
 * steps it by frames and reads the recorded lines back. Listeners hold a reference to the record,
 * so it is declared before the world that uses it. The split of concave outlines into convex
 * pieces is checked separately, against point-in-polygon tests written here.
 */
#include "platform/collider.h"
#include "platform/convex_split.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/rigidbody.h"
#include "platform/trigger_handler.h"
#include "platform/ui_builder.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace pp::test {
namespace {

// Writes every trigger event it hears as "Receiver enter Other" and so on, with the step number.
struct Events {
    // The step is the physics step count at the moment the event was heard. The length is the one
    // passed to a stay, and 0 for enters and exits.
    struct Line {
        std::string text;
        uint64_t step;
        double length;
    };
    std::vector<Line> lines;
    // Matches the whole line, so "Tool enter Spot" and "Spot enter Tool" are counted apart: the
    // receiver comes first.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.text == text;
        return n;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            out.push_back(l.text);
        return out;
    }
};

// Records each event before running the test's own hook, so whatever the hook sets off, such as an
// exit, stands later in the record than the event that caused it.
class Listener : public Component, public TriggerHandler {
public:
    explicit Listener(Events& events) : events_(events) {}
    // Both may stay empty; they are tested before each call. Stays have no hook.
    std::function<void(const Contact&)> enter, exit;

    void onTriggerEnter(const Contact& c) override {
        record("enter", c, 0);
        if (enter) enter(c);
    }
    void onTriggerStay(const Contact& c, double length) override { record("stay", c, length); }
    void onTriggerExit(const Contact& c) override {
        record("exit", c, 0);
        if (exit) exit(c);
    }

private:
    void record(const char* what, const Contact& c, double length) {
        events_.lines.push_back(
            {object().name + " " + what + " " + c.otherName(), engine().physics().steps(), length});
    }
    Events& events_;
};

// Lets a lambda run as a fixed stepper. The engine is given its address, so it has to be taken off
// again before it goes out of scope.
struct AfterStep : FixedStepper {
    explicit AfterStep(std::function<void()> f) : fn(std::move(f)) {}
    void fixedStep(double) override { fn(); }
    std::function<void()> fn;
};

// Builds and loads a one-scene program. The default frame of 0.02 s equals the fixed step, so
// frames(n) gives n physics steps and the tests can count stays by frames.
struct World {
    // The scene exists once the constructor returns, so a test can look objects up by name
    // straight away.
    explicit World(std::function<void(Scene&)> build, double frame = 0.02)
        : h([build](SceneManager& s) { s.registerScene("S", build); }, frame) {
        h.load("S");
    }
    PhysicsWorld& physics() { return h.engine().physics(); }
    Harness h;
};

// Returns the collider so that the caller can go on to set its offset or let it fit a rect.
BoxCollider* box(Object* o, Vec2 size, bool trigger) {
    auto* b = o->add<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

// Compares the events with the geometry: the probe notes the steps at which the boxes overlap by
// position, and the stays must fall on exactly those steps.
TEST(Physics, AnObjectFallingThroughASensorEntersStaysEveryStepAndExits) {
    // The same fall at three frame lengths: stays follow the 0.02 s steps, not the frames.
    for (double frame : {0.02, 1.0 / 60.0, 0.05}) {
        Events ev;
        World w(
            [&](Scene& s) {
                Object* sensor = s.create("Sensor");
                box(sensor, {2, 1}, true);
                sensor->add<Listener>(ev);
                Object* ball = s.create("Ball");
                ball->tag = "Material";
                ball->setPosition({0, 2});
                box(ball, {0.2f, 0.2f}, false);
                ball->add<Rigidbody>();
                ball->add<Listener>(ev);
            },
            frame);
        Object* ball = w.h.find("Ball");
        // Runs after each physics step (the world was made first): where the ball's box met the sensor's.
        std::vector<uint64_t> overlapSteps;
        AfterStep probe([&] {
            // The half heights add up to 0.5 + 0.1 = 0.6, so the boxes meet while the ball's
            // centre is between y = 0.6 and y = -0.6.
            if (std::abs(ball->position().y) <= 0.6f) overlapSteps.push_back(w.physics().steps());
        });
        w.h.engine().addFixedStepper(&probe);
        // Contact ends at y = -0.6; falling on to -2 leaves enough steps for the exit to be
        // recorded as well.
        while (ball->position().y > -2)
            w.h.frames(1);
        // The probe is destroyed before the world, which would otherwise keep a pointer to it.
        w.h.engine().removeFixedStepper(&probe);
        SCOPED_TRACE(frame);
        EXPECT_EQ(ev.count("Sensor enter Ball"), 1);
        EXPECT_EQ(ev.count("Ball enter Sensor"), 1);
        EXPECT_EQ(ev.count("Sensor exit Ball"), 1);
        EXPECT_EQ(ev.count("Ball exit Sensor"), 1);
        std::vector<uint64_t> staySteps;
        for (const auto& l : ev.lines)
            if (l.text == "Sensor stay Ball") {
                staySteps.push_back(l.step);
                EXPECT_DOUBLE_EQ(l.length, Engine::fixedStep);
            }
        ASSERT_GE(staySteps.size(), 2u);
        // No step may be skipped or reported twice, even when a 0.05 s frame runs several steps or
        // a 1/60 s frame runs none.
        for (size_t i = 1; i < staySteps.size(); ++i)
            EXPECT_EQ(staySteps[i], staySteps[i - 1] + 1);
        EXPECT_EQ(ev.count("Ball stay Sensor"), static_cast<int>(staySteps.size()));
        EXPECT_EQ(overlapSteps, staySteps);
        // Enter comes with the first stay, exit the step after the last.
        EXPECT_EQ(ev.lines.front().text, "Sensor enter Ball");
        EXPECT_EQ(ev.lines.front().step, staySteps.front());
        EXPECT_EQ(ev.lines.back().step, staySteps.back() + 1);
        EXPECT_EQ(w.physics().contactCount(), 0u);
    }
}

// Two overlapping shapes report to both objects if at least one is a trigger, whatever bodies they
// have, even none, and even when one is the child of the other.
TEST(Physics, SensorsMeetWhateverTheirBodies) {
    enum Kind { NoBody, Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Kind a, b;
        bool aTrigger, bTrigger;
        bool bIsChildOfA;
        bool meet;
    };
    const Case cases[] = {
        {"kinematic against kinematic", Kinematic, Kinematic, true, true, false, true},
        {"static against kinematic", Static, Kinematic, true, false, false, true},
        {"two shapes without bodies", NoBody, NoBody, true, true, false, true},
        {"a trigger against a solid shape without bodies", NoBody, NoBody, false, true, false, true},
        {"a child against its parent", NoBody, NoBody, true, true, true, true},
        {"a child against its kinematic parent", Kinematic, NoBody, false, true, true, true},
        {"a resting dynamic body against a static sensor", Dynamic, Static, false, true, false, true},
        {"two solid shapes report nothing", Kinematic, NoBody, false, false, false, false},
    };
    for (const Case& c : cases) {
        Events ev;
        World w([&](Scene& s) {
            Object* a = s.create("A");
            a->setPosition({1, 1});
            Object* b = s.create("B", c.bIsChildOfA ? a : nullptr);
            // This is a world position, set after the parent, so B lies at the same place in all
            // cases. The unit boxes are 0.3 and 0.2 apart and overlap by 0.7 by 0.8.
            b->setPosition({1.3f, 1.2f});
            for (auto [o, kind, trigger] : {std::tuple{a, c.a, c.aTrigger}, std::tuple{b, c.b, c.bTrigger}}) {
                box(o, {1, 1}, trigger);
                o->add<Listener>(ev);
                // The collider stays on the object without a body, which is the case the table
                // calls NoBody.
                if (kind == NoBody) continue;
                auto* rb = o->add<Rigidbody>();
                rb->type = kind == Dynamic  ? BodyType::Dynamic
                           : kind == Static ? BodyType::Static
                                            : BodyType::Kinematic;
                // Without gravity the dynamic case stays where it is, so its overlap lasts through
                // all three steps.
                rb->gravityScale = 0;
            }
        });
        w.h.frames(3);
        SCOPED_TRACE(c.name);
        if (!c.meet) {
            EXPECT_TRUE(ev.lines.empty());
            continue;
        }
        EXPECT_EQ(ev.count("A enter B"), 1);
        EXPECT_EQ(ev.count("B enter A"), 1);
        // Three frames are three steps, and the step that brings the enter brings the first stay
        // too, so there are three stays and not two.
        EXPECT_EQ(ev.count("A stay B"), 3);
        EXPECT_EQ(ev.count("B stay A"), 3);
    }
}

// One step has to produce all three kinds of event: P leaves the area while Q and R come in.
TEST(Physics, EventsOfAStepComeExitsFirstThenEntersThenStaysInShapeOrder) {
    Events ev;
    World w([&](Scene& s) {
        Object* area = s.create("Area");
        box(area, {1, 1}, true);
        area->add<Listener>(ev);
        for (const char* name : {"P", "Q", "R"}) {
            Object* o = s.create(name);
            o->setPosition({name[0] == 'P' ? 0.0f : 3.0f, 0});
            box(o, {0.2f, 0.2f}, false);
        }
    });
    w.h.frames(1);
    w.h.find("P")->setPosition({3, 0});
    // R is moved before Q, yet Q is expected first below: the order follows the shapes as they
    // were created, not the order of the moves.
    w.h.find("R")->setPosition({0.1f, 0});
    w.h.find("Q")->setPosition({-0.1f, 0});
    // Drops P's enter and stay from the first step, so that the list holds the second step alone.
    ev.lines.clear();
    w.h.frames(1);
    EXPECT_EQ(ev.texts(), (std::vector<std::string>{"Area exit P", "Area enter Q", "Area enter R",
                                                    "Area stay Q", "Area stay R"}));
}

// The sensor "Spot" and the tool "Tool" overlap from the first step; Tool has the listener too.
struct Overlap {
    // Must stay above the world: members are built in order and the scene's build function already
    // hands this record to the listeners.
    Events ev;
    World w{[this](Scene& s) {
        Object* spot = s.create("Spot");
        spot->tag = "Dot";
        box(spot, {1, 1}, true);
        spot->add<Listener>(ev);
        Object* tool = s.create("Tool");
        // The unit boxes are centred 0.4 apart and so overlap by 0.6. Spot is created first, and
        // the tests that compare whole lists expect its enter before Tool's.
        tool->setPosition({0.4f, 0});
        box(tool, {1, 1}, true);
        tool->add<Listener>(ev);
    }};
    Object* spot() { return w.h.find("Spot"); }
    Object* tool() { return w.h.find("Tool"); }
};

// Switching a shape off sends the exits from within the call, while switching it on waits for the
// next step to find the overlap again.
TEST(Physics, ASwitchedOffShapeEndsItsContactsAtOnceAndEntersAnewWhenOn) {
    Overlap f;
    f.w.h.frames(2);
    auto* shape = f.spot()->get<BoxCollider>();
    shape->setEnabled(false);
    EXPECT_EQ(f.ev.count("Tool exit Spot"), 1) << "at once, not at the next step";
    EXPECT_EQ(f.ev.count("Spot exit Tool"), 1) << "the switched-off shape's own object still hears it";
    f.w.h.frames(2);
    // The two stays are those of the first two frames; the two frames since have added none.
    EXPECT_EQ(f.ev.count("Tool stay Spot"), 2) << "no stays while it is off";
    shape->setEnabled(true);
    f.w.h.frames(1);
    EXPECT_EQ(f.ev.count("Tool enter Spot"), 2);
    EXPECT_EQ(f.ev.count("Tool stay Spot"), 3);

    // Removed: the same exit, and switching it on again brings nothing back.
    shape->remove();
    EXPECT_EQ(f.ev.count("Tool exit Spot"), 2);
    // The removed collider is still reached through its pointer here, before another frame has
    // run. Toggling it must not put its shape back into the world.
    shape->setEnabled(false);
    shape->setEnabled(true);
    f.w.h.frames(2);
    EXPECT_EQ(f.ev.count("Tool enter Spot"), 2);
    EXPECT_EQ(f.w.physics().contactCount(), 0u);
}

TEST(Physics, AShapeSwitchedOffInsideItsEnterHandlerGetsNoStay) {
    // A dot counted once: the cutter's handler switches the dot's shape off as it enters.
    Overlap f;
    int counted = 0;
    // Runs in the middle of handing out a step's events. Stays come after enters, so the pair has
    // to be gone by the time the stays are sent.
    f.tool()->get<Listener>()->enter = [&](const Contact& c) {
        if (c.otherTag() != "Dot") return;
        ++counted;
        c.otherCollider->setEnabled(false);
    };
    // One step would be enough to count the dot; the other two show that the overlap does not
    // enter again while the shape is off.
    f.w.h.frames(3);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(f.ev.texts(), (std::vector<std::string>{"Spot enter Tool", "Tool enter Spot", "Spot exit Tool",
                                                      "Tool exit Spot"}));
}

// Each block takes one way for an object to drop out of the world. The other side hears an exit in
// all of them but the last, where only the listener is switched off and the shape keeps its
// contacts.
TEST(Physics, HidingOrDestroyingAnObjectEndsItsContacts) {
    {
        Overlap f;
        f.w.h.frames(1);
        f.spot()->setShown(false);
        EXPECT_EQ(f.ev.count("Tool exit Spot"), 1);
        EXPECT_EQ(f.ev.count("Spot exit Tool"), 0) << "a hidden object's handlers hear nothing";
        f.w.h.frames(2);
        EXPECT_EQ(f.ev.count("Tool stay Spot"), 1);
        f.spot()->setShown(true);
        f.w.h.frames(1);
        EXPECT_EQ(f.ev.count("Tool enter Spot"), 2) << "shown again while overlapping: enters anew";
    }
    {
        // Hiding the parent of the shape's object counts as hiding it.
        Events ev;
        World w([&](Scene& s) {
            Object* holder = s.create("Holder");
            Object* drop = s.create("Drop", holder);
            box(drop, {1, 1}, true);
            Object* towel = s.create("Towel");
            box(towel, {1, 1}, true);
            towel->add<Listener>(ev);
        });
        w.h.frames(1);
        w.h.find("Holder")->setShown(false);
        EXPECT_EQ(ev.count("Towel exit Drop"), 1);
    }
    {
        // Destroyed inside a handler (a coin dropped into its slot): the slot hears the exit in the
        // same step, the coin nothing more, and a second step in the frame finds no pair.
        Overlap f;
        f.tool()->get<Listener>()->enter = [&](const Contact& c) { c.other->destroy(); };
        // One frame of 0.04 s holds two steps of 0.02 s, so the second step runs in the same frame
        // as the destroy.
        f.w.h.engine().frame(0.04);
        EXPECT_EQ(f.w.physics().steps(), 2u);
        EXPECT_EQ(f.ev.texts(),
                  (std::vector<std::string>{"Spot enter Tool", "Tool enter Spot", "Tool exit Spot"}));
        EXPECT_EQ(f.w.h.scenes().find("Spot"), nullptr);
    }
    {
        // Destroyed from code between steps: the exit comes when the frame ends.
        Overlap f;
        f.w.h.frames(1);
        f.spot()->destroy();
        f.w.h.frames(1);
        EXPECT_EQ(f.ev.count("Tool exit Spot"), 1);
        // This is the stay of the first frame; the second adds none for the destroyed object.
        EXPECT_EQ(f.ev.count("Tool stay Spot"), 1);
    }
    {
        // A disabled handler hears nothing.
        Overlap f;
        f.tool()->get<Listener>()->setEnabled(false);
        f.w.h.frames(2);
        EXPECT_EQ(f.ev.count("Tool enter Spot"), 0);
        EXPECT_EQ(f.ev.count("Spot enter Tool"), 1);
    }
}

// The kept object outlives the scene and must be told that its partner is gone, while the listener
// on the object that goes with the scene stays silent.
TEST(Physics, ASceneLoadEndsContactsWithKeptObjects) {
    Events ev;
    Harness h(
        [&](SceneManager& s) {
            s.registerScene("A", [&](Scene& scene) {
                Object* kept = scene.create("Kept");
                box(kept, {1, 1}, true);
                kept->add<Listener>(ev);
                scene.engine().keepAcrossLoads(*kept);
                Object* local = scene.create("Local");
                box(local, {1, 1}, false);
                local->add<Listener>(ev);
            });
            // Empty, so after the load there is nothing left that the kept object could touch.
            s.registerScene("B", [](Scene&) {});
        },
        0.02);
    h.load("A");
    h.frames(2);
    h.load("B");
    EXPECT_EQ(ev.count("Kept exit Local"), 1);
    EXPECT_EQ(ev.count("Local exit Kept"), 0) << "the departing scene hears nothing";
    h.frames(2);
    EXPECT_EQ(h.engine().physics().contactCount(), 0u);
}

// Even-odd test against the outline itself.
bool insideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    // Flips at each edge that a ray from p towards greater x crosses; an odd number of crossings
    // means inside. It works for either winding, so it can judge the clockwise outline too.
    bool in = false;
    // Starting j at the last point brings in the edge that closes the outline.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 &a = poly[i], &b = poly[j];
        // One end must be above p and the other not, so a corner level with p is not counted
        // twice, and horizontal edges and repeated points are skipped before they could divide by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Needs a counter-clockwise polygon: p is outside as soon as it lies to the right of an edge. A
// point on an edge counts as inside, so one on a border shared by two pieces would count in both.
bool insideConvex(const std::vector<Vec2>& poly, Vec2 p) {
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

// Corners run counter-clockwise from angle 0. With an inner radius the odd corners are drawn in,
// so 20 corners make a star of ten points; with 0 it is a regular polygon.
std::vector<Vec2> regular(int n, float r, float inner = 0) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
        float radius = inner > 0 && i % 2 ? inner : r;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Checks four things that together make a correct split: pieces are convex, small enough, sum to
// the outline's area, and neither overlap nor leave gaps at the sample points.
TEST(ConvexSplit, ConcaveOutlinesBecomeConvexPiecesCoveringTheSameArea) {
    std::vector<Vec2> comb = {{0, 0}, {10, 0}, {10, 4}};
    // Walks the top edge from right to left and cuts a slot 1 wide from y = 4 down to y = 1 at
    // each turn: x = 8 gives the slot from 9.5 to 8.5. The outline stays counter-clockwise that
    // way.
    for (int t = 4; t >= 0; --t) {
        float x = static_cast<float>(t) * 2;
        comb.insert(comb.end(), {{x + 1.5f, 4}, {x + 1.5f, 1}, {x + 0.5f, 1}, {x + 0.5f, 4}});
    }
    comb.push_back({0, 4});
    std::vector<Vec2> clockwise = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"an L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"a pot (a U with thick walls)",
         {{-2, 0}, {2, 0}, {2, 3}, {1.6f, 3}, {1.6f, 0.4f}, {-1.6f, 0.4f}, {-1.6f, 3}, {-2, 3}}},
        {"a ten-pointed star", regular(20, 2, 0.8f)},
        {"a comb", comb},
        {"a convex outline of more corners than a piece may have", regular(13, 1)},
        {"a clockwise L", clockwise},
        {"repeated, collinear and closing points",
         {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 1}, {0, 0}}},
        {"small units (a UI outline in world units)",
         {{0, 0}, {0.03f, 0}, {0.03f, 0.01f}, {0.01f, 0.01f}, {0.01f, 0.03f}, {0, 0.03f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = splitConvex(c.outline);
        ASSERT_FALSE(pieces.empty());
        float total = 0;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        // The bounds set both the sample grid and the area tolerance, so tiny and large outlines
        // are held to the same relative accuracy.
        for (const Vec2& p : c.outline) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        for (const auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            // A piece may have at most 8 corners, so even the convex outline with 13 has to be
            // divided.
            EXPECT_LE(piece.size(), 8u);
            float a = polygonArea(piece);
            EXPECT_GT(a, 0) << "counter-clockwise";
            total += a;
            for (size_t i = 0; i < piece.size(); ++i) {
                // Takes each run of three corners, wrapping at the end, and checks that the turn
                // at q is not to the right. The small margin allows for rounding at nearly
                // straight corners.
                Vec2 p = piece[i], q = piece[(i + 1) % piece.size()], r = piece[(i + 2) % piece.size()];
                EXPECT_GE((q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x), -1e-6f) << "convex";
            }
        }
        // A clockwise outline has a negative area, hence the absolute value. For the outline 0.03
        // wide the tolerance is 1e-4 × 0.0009 = 9e-8, so an error of one small piece cannot hide
        // in it.
        EXPECT_NEAR(total, std::abs(polygonArea(c.outline)), 1e-4f * (maxX - minX) * (maxY - minY));
        // Every sample point inside the outline is in exactly one piece, and no other point is.
        for (int i = 0; i < 41; ++i)
            for (int j = 0; j < 41; ++j) {
                // The uneven fractions keep samples off the places where cuts are likely: in a
                // square outline x never equals y, so no sample lies on the diagonal, where two
                // pieces could both claim it.
                Vec2 p{minX + (maxX - minX) * (static_cast<float>(i) + 0.37f) / 41,
                       minY + (maxY - minY) * (static_cast<float>(j) + 0.61f) / 41};
                int in = 0;
                for (const auto& piece : pieces)
                    in += insideConvex(piece, p);
                EXPECT_EQ(in, insideOutline(c.outline, p) ? 1 : 0) << p.x << ", " << p.y;
            }
    }
    // Points on one line give an empty result and not a flat piece, as do fewer than three points.
    EXPECT_TRUE(splitConvex(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty()) << "no area";
    EXPECT_TRUE(splitConvex(std::vector<Vec2>{{0, 0}, {1, 0}}).empty());
}

TEST(Physics, AConcaveShapeTouchesOnlyWhereItHasArea) {
    // A pot-shaped trigger: a probe between its walls is inside its hull but not inside it.
    Events ev;
    World w([&](Scene& s) {
        Object* pot = s.create("Pot");
        // Halves the outline: the inner walls stand at x = -0.8 and 0.8, the floor's top is at y =
        // 0.2 and the rim at y = 1.5. The probe at (0, 1), reaching 0.1 each way, touches none of
        // it.
        pot->setLocalScale({0.5f, 0.5f});
        auto* outline = pot->add<PolygonCollider>();
        outline->points = {{-2, 0},      {2, 0},        {2, 3},     {1.6f, 3},
                           {1.6f, 0.4f}, {-1.6f, 0.4f}, {-1.6f, 3}, {-2, 3}};
        outline->isTrigger = true;
        pot->add<Listener>(ev);
        Object* probe = s.create("Probe");
        probe->setPosition({0, 1});
        box(probe, {0.2f, 0.2f}, false);
    });
    w.h.frames(2);
    EXPECT_TRUE(ev.lines.empty());
    w.h.find("Probe")->setPosition({0.9f, 1}); // over the right wall, x 0.8 to 1 after scaling
    w.h.frames(1);
    EXPECT_EQ(ev.count("Pot enter Probe"), 1);
}

// Works in canvas pixels and times the entry, which shows that a shape follows its rect on every
// step of a tween and not just at its ends.
TEST(Physics, AUiObjectsShapeFollowsATween) {
    Events ev;
    World w([&](Scene& s) {
        Ui ui(s);
        Node canvas = ui.canvas("Canvas");
        Node area = canvas.child("Area").size(200, 200).at(300, 0);
        // Takes the shape from the 200 by 200 rect. With the size of 1 the sensor would begin at
        // 299.5, and the entry expected at 200 would come far too late.
        box(area, {1, 1}, true)->fitRect = true;
        area.add<Listener>(ev);
        Node sticker = canvas.child("Sticker").size(100, 100).pivot(0, 0);
        box(sticker, {100, 100}, true)->offset = {50, 50}; // centred on the rect: pivot at the corner
        sticker.add<Listener>(ev);
    });
    Object* sticker = w.h.find("Sticker");
    // Moves 300 pixels in 50 steps, that is 6 a step, which is where the upper bound of 300 × 0.02
    // below comes from.
    w.h.engine().tweens().anchoredMove(*sticker, {300, 0}, 1.0f, Ease::Linear);
    // The sticker's rect spans x from its anchored x to x + 100; the area's starts at 200.
    float enteredAt = -1;
    // The limit of 60 is past the tween's 50 steps. If no enter comes, enteredAt stays -1 and the
    // first check fails with 99 against 200.
    for (int i = 0; i < 60 && enteredAt < 0; ++i) {
        // Read before the frame because the step sees the position the previous frame's tween
        // left. At 6 a step the sticker goes from 96 to 102, so its right edge meets the area at
        // 202, inside the allowed 200 to 206.
        float before = sticker->anchoredPosition().x;
        w.h.frames(1);
        if (ev.count("Area enter Sticker") == 1) enteredAt = before;
    }
    EXPECT_GE(enteredAt + 100, 200 - 1e-3f) << "not before the rects meet";
    EXPECT_LE(enteredAt + 100, 200 + 300.0f * 0.02f + 1e-3f) << "within a step of it";
    EXPECT_EQ(ev.count("Sticker enter Area"), 1);
    // Scaled by its parent, the shape shrinks with it (the canvas's units stay pixels).
    w.h.frames(60);
    // By now the tween is over and no longer overrides the position set next. At full size a
    // sticker at 150 would reach 250 and still touch the area, so the exit depends on the shape
    // shrinking.
    sticker->setLocalScale({0.1f, 0.1f});
    sticker->setAnchoredPosition({150, 0}); // 150 to 160 wide now: clear of the area
    w.h.frames(1);
    EXPECT_EQ(ev.count("Area exit Sticker"), 1);
}

// Plays a whole sequence: dynamic concave pieces drop past a sensor into a solid concave pot,
// change parent inside the enter handler, come to rest, and then move with the pot.
TEST(Physics, PiecesFallIntoASolidPotAndSettleThere) {
    Events ev;
    int counted = 0;
    World w([&](Scene& s) {
        Object* pot = s.create("Pot");
        pot->setPosition({0, -3});
        auto* walls = pot->add<PolygonCollider>();
        walls->points = {{-2, 0},      {2, 0},        {2, 3},     {1.6f, 3},
                         {1.6f, 0.4f}, {-1.6f, 0.4f}, {-1.6f, 3}, {-2, 3}};
        Object* place = s.create("MaterialPlace", pot);
        Object* mouth = s.create("Mouth", pot);
        mouth->setLocalPosition({0, 2.8f});
        // Fills the opening between the inner walls, from y = 2.6 to 3 in the pot's own units, so
        // that a piece cannot get in without crossing it.
        box(mouth, {3.2f, 0.4f}, true);
        auto* counter = mouth->add<Listener>(ev);
        // The pointer is captured by value, since it is a local of the build function, which has
        // returned long before the first event. The counter belongs to the test and may be
        // captured by reference.
        counter->enter = [&, place](const Contact& c) {
            // The sensor's box ends right where the pot's inner walls begin, so the untagged pot
            // itself must not be counted if it is reported.
            if (c.otherTag() != "Material") return;
            ++counted;
            c.other->setParent(place); // keeping its world position, as the pot does with its pieces
        };
        for (int i = 0; i < 5; ++i) {
            Object* piece = s.create("Piece" + std::to_string(i));
            piece->tag = "Material";
            // Starts the pieces 0.5 apart across and 0.7 apart in height; at 0.4 wide they do not
            // touch at first and reach the mouth one after another.
            piece->setPosition({-1.0f + 0.5f * static_cast<float>(i), 2.0f + 0.7f * static_cast<float>(i)});
            piece->setRotation(17.0f * static_cast<float>(i));
            auto* shape = piece->add<PolygonCollider>();
            // The dent in the top makes the piece concave, so its shape needs more than one convex
            // part. It must still enter the mouth once, as the count of 5 checks.
            shape->points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {0, 0.05f}, {-0.2f, 0.2f}};
            piece->add<Rigidbody>();
        }
    });
    w.h.seconds(6);
    EXPECT_EQ(counted, 5);
    Object* place = w.h.find("MaterialPlace");
    ASSERT_EQ(place->children().size(), 5u);
    for (Object* piece : place->children()) {
        SCOPED_TRACE(piece->name);
        Vec3 p = piece->position();
        EXPECT_GT(p.x, -1.6f);
        EXPECT_LT(p.x, 1.6f);
        EXPECT_GT(p.y, -3 + 0.4f);
        EXPECT_LT(p.y, -3 + 1.6f) << "resting on the floor or on each other";
        EXPECT_LT(piece->get<Rigidbody>()->velocity().length(), 0.05f);
    }
    // Fixed in the pot: without their bodies and shapes the pieces move with it.
    for (Object* piece : place->children()) {
        // Takes the bodies away first, because a dynamic body drives its object and would hold the
        // piece where the simulation has it when the pot moves.
        piece->get<Rigidbody>()->remove();
        piece->get<PolygonCollider>()->remove();
    }
    Object* first = place->children().front();
    Vec3 before = first->position();
    w.h.find("Pot")->setPosition({2, -3});
    w.h.frames(10);
    EXPECT_NEAR(first->position().x, before.x + 2, 1e-4f);
    EXPECT_NEAR(first->position().y, before.y, 1e-4f);
}

// The body writes the object's position on each step, but a position set from code wins and the
// body carries on from there.
TEST(Physics, DynamicBodiesDriveTheirObjectsAndTakeMovesFromCode) {
    World w([](Scene& s) {
        Object* ball = s.create("Ball");
        box(ball, {0.2f, 0.2f}, false);
        auto* rb = ball->add<Rigidbody>();
        rb->setVelocity({1, 0});
    });
    Object* ball = w.h.find("Ball");
    w.h.frames(50); // one second
    EXPECT_NEAR(ball->position().x, 1, 0.03f);
    // The exact fall is 4.905. If each step updates the velocity before the position, 50 steps
    // give 9.81 × 0.0004 × 1275 = 5.00, so the tolerance has to allow for that difference.
    EXPECT_NEAR(ball->position().y, -0.5f * 9.81f, 0.15f);
    ball->setPosition({-3, 4});
    w.h.frames(1);
    EXPECT_NEAR(ball->position().x, -3 + 0.02f, 1e-3f) << "teleported, keeping its velocity";
    // After a second of falling, one step takes the ball down about 0.2, to 3.8; a limit of 3.5
    // shows it did not return to its old path.
    EXPECT_GT(ball->position().y, 3.5f);
    EXPECT_NEAR(ball->get<Rigidbody>()->velocity().x, 1, 1e-3f);
    // A time scale of 0 stops physics altogether.
    w.h.engine().setTimeScale(0);
    Vec3 still = ball->position();
    w.h.frames(10);
    EXPECT_EQ(ball->position(), still);
}

TEST(Physics, AKinematicBodyPushesWhatItIsMovedInto) {
    World w([](Scene& s) {
        Object* crate = s.create("Crate");
        crate->setPosition({1, 0});
        box(crate, {0.5f, 0.5f}, false);
        crate->add<Rigidbody>()->gravityScale = 0;
        Object* paddle = s.create("Paddle");
        box(paddle, {0.5f, 0.5f}, false);
        paddle->add<Rigidbody>()->type = BodyType::Kinematic;
    });
    w.h.engine().tweens().move(*w.h.find("Paddle"), {2, 0, 0}, 1.0f, Ease::Linear);
    w.h.frames(60);
    // The half widths add up to 0.5, so the crate should end at 2.5 or beyond when the paddle
    // stops at 2; the 0.1 allows for slight overlap of the two.
    EXPECT_GT(w.h.find("Crate")->position().x, 2.4f) << "pushed ahead of the paddle";
    EXPECT_NEAR(w.h.find("Paddle")->position().x, 2, 1e-4f) << "the paddle stays where its object is";
}

// A carried body let go (kinematic, then dynamic) moves off with the velocity set as it is let go,
// not with the motion it had while carried; with none set it keeps that motion.
TEST(Physics, ABodyLetGoStartsWithTheVelocitySetAsItTurnsDynamic) {
    // Both runs differ only in whether a velocity is set between turning dynamic and the next
    // step.
    for (bool stopped : {true, false}) {
        World w([](Scene& s) {
            Object* piece = s.create("Piece");
            box(piece, {0.2f, 0.2f}, false);
            auto* rb = piece->add<Rigidbody>();
            rb->type = BodyType::Kinematic;
        });
        Object* piece = w.h.find("Piece");
        w.h.engine().tweens().move(*piece, {4, 0, 0}, 1.0f, Ease::Linear);
        w.h.frames(25); // half way, moving at 4 units a second
        auto* rb = piece->get<Rigidbody>();
        rb->type = BodyType::Dynamic;
        // Without this the tween would go on placing the object at each frame, and its motion
        // would not come from the body.
        w.h.engine().tweens().cancelAll();
        if (stopped) rb->setVelocity({0, 0});
        float x = piece->position().x;
        // Half a second at 4 units a second carries the thrown piece about 2 units, above the 1.5
        // asked for, while gravity takes either piece down about 1.2.
        w.h.frames(25);
        if (stopped)
            EXPECT_NEAR(piece->position().x, x, 1e-3f) << "it drops where it was let go";
        else
            EXPECT_GT(piece->position().x, x + 1.5f) << "it flies on";
        EXPECT_LT(piece->position().y, -0.5f);
    }
}

TEST(Physics, AnOutlineWithNoAreaIsReportedAndIgnored) {
    // Set up before the world, so that a report made while the scene is being built is caught as
    // well.
    LogCapture log;
    Events ev;
    World w([&](Scene& s) {
        Object* line = s.create("Line");
        auto* shape = line->add<PolygonCollider>();
        shape->points = {{0, 0}, {1, 1}, {2, 2}};
        shape->isTrigger = true;
        line->add<Listener>(ev);
        // Covers the points from the origin out to 1.5, so an outline that did become a shape
        // would touch it and leave a line in the record.
        box(s.create("Other"), {3, 3}, false);
    });
    w.h.frames(2);
    EXPECT_TRUE(log.contains("\"Line\" has no area"));
    EXPECT_TRUE(ev.lines.empty());
}

TEST(Physics, ShapesScaledToNothingOrBeyondTakeNoPartUntilTheyAreWholeAgain) {
    // Box2D aborts on polygons that collapse and on positions that are not numbers.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // Puts the object into a state that gives no usable shape; the test undoes it by setting
        // scale and position again.
        std::function<void(Object&)> spoil;
    };
    const Case cases[] = {
        {"scaled to zero",
         [](Object& o) {
             o.setLocalScale({0, 0});
         }},
        {"flattened",
         [](Object& o) {
             o.setLocalScale({1, 0});
         }},
        {"smaller than Box2D welds",
         [](Object& o) {
             o.setLocalScale({1e-4f, 1e-4f});
         }},
        {"scaled by infinity",
         [inf](Object& o) {
             o.setLocalScale({inf, inf});
         }},
        {"at no position",
         [](Object& o) {
             o.setPosition({std::nanf(""), 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shape is tried both with a dynamic body of its own and without one.
        for (bool dynamic : {false, true}) {
            Events ev;
            World w([&](Scene& s) {
                Object* tool = s.create("Tool");
                box(tool, {1, 1}, true);
                tool->add<Listener>(ev);
                if (dynamic) tool->add<Rigidbody>()->gravityScale = 0;
                box(s.create("Spot"), {1, 1}, false);
            });
            Object* tool = w.h.find("Tool");
            // Spoiled before the first step, so the shape has never been whole in the world and
            // any enter counted below would come from the broken state.
            c.spoil(*tool);
            w.h.frames(3);
            EXPECT_EQ(ev.count("Tool enter Spot"), 0);
            // Restores both values whichever of them was spoiled. At 0.2 the unit boxes overlap by
            // 0.8, so a single step has to bring the enter.
            tool->setLocalScale({1, 1});
            tool->setPosition({0.2f, 0});
            w.h.frames(1);
            EXPECT_EQ(ev.count("Tool enter Spot"), 1);
        }
    }
}

} // namespace
} // namespace pp::test
