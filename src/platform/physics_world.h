#pragma once
// The physics service: Box2D 2.4 behind the engine's own types. The engine owns one
// (Engine::physics(), created on first use) and runs it in phase 2 of the frame, in fixed steps of
// 0.02 s of game time. A step:
//   1 shapes and bodies follow their objects (static and kinematic ones, and any dynamic body
//     whose object was moved from code); shapes whose fields or scale changed are rebuilt
//   2 Box2D advances; dynamic bodies write their object's world position and rotation
//   3 static and kinematic bodies are put exactly on their objects again
//   4 trigger overlaps are found and their events delivered (trigger_handler.h)
//
// Why trigger overlaps are found here and not by Box2D: Box2D makes contacts only where one body
// is dynamic, so two kinematic or static sensors (a dragged tool over a marked spot, a decoration
// inside its parent's placement area) would never meet. Every shape therefore lives in the Box2D
// broad phase, and after each step each trigger shape asks it for the shapes whose boxes touch its
// own, then tests those pairs exactly (b2Distance on the two convex pieces, without Box2D's
// polygon skin, so touching counts and a gap of a pixel does not). Box2D itself never sees a
// trigger pair. Events are gathered first and delivered after the whole step, outside Box2D.
#include "platform/engine.h"
#include "platform/math.h"

#include <cstdint>
#include <memory>

namespace pp {

class Collider;
class Rigidbody;

class PhysicsWorld : public FixedStepper {
public:
    static constexpr float defaultGravity = -9.81f; // world units per second squared

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    void fixedStep(double dt) override;

    uint64_t steps() const;
    size_t bodyCount() const;    // Box2D bodies: one per object with a body or a shape in physics
    size_t contactCount() const; // trigger pairs overlapping now
    bool touching(const Collider& a, const Collider& b) const;

    // --- used by Collider and Rigidbody
    enum class Leave : uint8_t {
        Now,       // exits for its contacts, delivered at once (or next in a running delivery)
        WithScene, // its whole scene is torn down: only objects of other scenes hear the exits
        Silently,  // no events (an object freed without its hooks)
    };
    void attach(Collider& c);
    void detach(Collider& c, Leave how = Leave::Now);
    void attach(Rigidbody& b);
    void detach(Rigidbody& b);
    Vec2 velocity(const Rigidbody& b) const;
    void setVelocity(Rigidbody& b, Vec2 v);
    float angularVelocity(const Rigidbody& b) const;
    void setAngularVelocity(Rigidbody& b, float degreesPerSecond);
    void applyImpulse(Rigidbody& b, Vec2 impulse);
    bool sleeping(const Rigidbody& b) const;

private:
    struct Impl;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

} // namespace pp
