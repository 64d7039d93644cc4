// One physics step with 200 bodies and 100 trigger shapes: a closed box of dynamic pieces (half
// boxes, half concave outlines) and a 10 x 10 grid of sensors, each with a handler.
//   Moving: no gravity, bouncing pieces, so nothing sleeps (the worst case).
//   Settled: the same pieces piled up under gravity after 10 s, most of them asleep.
#include "platform/collider.h"
#include "platform/headless/harness.h"
#include "platform/physics_world.h"
#include "platform/rigidbody.h"
#include "platform/trigger_handler.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pp;

// Each handler does a single increment, so the step's time holds the cost of delivering trigger
// events and next to nothing for reacting to them.
class Counter : public Component, public TriggerHandler {
public:
    int events = 0;
    void onTriggerEnter(const Contact&) override { ++events; }
    void onTriggerStay(const Contact&, double) override { ++events; }
    void onTriggerExit(const Contact&) override { ++events; }
};

void solid(Scene& s, const char* name, Vec2 at, Vec2 size) {
    Object* o = s.create(name);
    o->setPosition({at.x, at.y});
    o->add<BoxCollider>()->size = size;
}

void build(Scene& s, bool moving) {
    // The walls' centres lie 5.2 out and they are 0.4 thick, so the inner faces are at 5.0 and the
    // outer at 5.4. The length of 10.8 reaches from outer face to outer face, which closes the
    // corners.
    solid(s, "Floor", {0, -5.2f}, {10.8f, 0.4f});
    solid(s, "Ceiling", {0, 5.2f}, {10.8f, 0.4f});
    solid(s, "Left", {-5.2f, 0}, {0.4f, 10.8f});
    solid(s, "Right", {5.2f, 0}, {0.4f, 10.8f});
    for (int i = 0; i < 100; ++i) {
        Object* sensor = s.create("Sensor");
        // Sensor centres run from -4.5 to 4.5, one unit apart. At 0.6 wide they leave gaps of 0.4
        // and end at 4.8, clear of each other and of the walls.
        sensor->setPosition({-4.5f + static_cast<float>(i % 10), -4.5f + static_cast<float>(i / 10)});
        auto* box = sensor->add<BoxCollider>();
        box->size = {0.6f, 0.6f};
        box->isTrigger = true;
        sensor->add<Counter>();
    }
    for (int i = 0; i < 200; ++i) {
        Object* piece = s.create("Piece");
        piece->tag = "Material";
        // Twenty columns, ten rows. Pieces are 0.3 wide at a spacing of 0.46, so none overlap at
        // the start. A row has an even 20 pieces, so a column holds one kind of shape, and the odd
        // columns sit 0.3 higher.
        float x = -4.6f + 0.46f * static_cast<float>(i % 20), y = -4.5f + 0.9f * static_cast<float>(i / 20);
        piece->setPosition({x, y + (i % 2 ? 0.3f : 0.0f)});
        Collider* shape = nullptr;
        if (i % 2) {
            auto* outline = piece->add<PolygonCollider>();
            // The point {0, 0.03} dips into the top edge and makes the outline concave, within the
            // same 0.3 x 0.3 bounds as the box pieces.
            outline->points = {
                {-0.15f, -0.15f}, {0.15f, -0.15f}, {0.15f, 0.15f}, {0, 0.03f}, {-0.15f, 0.15f}};
            shape = outline;
        } else {
            auto* box = piece->add<BoxCollider>();
            box->size = {0.3f, 0.3f};
            shape = box;
        }
        auto* rb = piece->add<Rigidbody>();
        if (moving) {
            rb->gravityScale = 0;
            rb->linearDamping = 0;
            shape->bounciness = 1;
            shape->friction = 0;
            // The remainders give a repeatable spread of -5 to 5 across and -6 to 6 up. Piece 1
            // gets 37 % 11 - 5 = -1 and 53 % 13 - 6 = -5; piece 136 alone gets zero for both.
            rb->setVelocity(
                {static_cast<float>((i * 37) % 11) - 5.0f, static_cast<float>((i * 53) % 13) - 6.0f});
        }
    }
}

void run(benchmark::State& state, bool moving) {
    Harness h([moving](SceneManager& m) { m.registerScene("S", [moving](Scene& s) { build(s, moving); }); },
              Engine::fixedStep);
    h.load("S");
    // Untimed lead-in to the state being measured. The timed loop then steps the world directly,
    // leaving the rest of the engine's frame out.
    h.seconds(moving ? 1 : 10);
    PhysicsWorld& world = h.engine().physics();
    for (auto _ : state)
        world.fixedStep(Engine::fixedStep);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["trigger pairs"] = static_cast<double>(world.contactCount());
}

void BM_PhysicsStepMoving(benchmark::State& state) {
    run(state, true);
}
void BM_PhysicsStepSettled(benchmark::State& state) {
    run(state, false);
}

BENCHMARK(BM_PhysicsStepMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
