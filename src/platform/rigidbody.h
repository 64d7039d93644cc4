#pragma once
// A physics body for the shapes (colliders) on its own object. In world units: one unit is 100
// reference pixels, gravity pulls at 9.81 units per second squared unless the world says otherwise.
//   dynamic    moved by gravity, velocity and collisions; it drives its object's world position
//              and rotation after every step (moving the object from code teleports the body)
//   kinematic  follows its object each step with the velocity that gets it there, so it pushes
//              dynamic bodies out of its way; gravity and collisions do not move it
//   static     follows its object each step without pushing (as a shape with no body does)
// Fields may be changed at any time; they apply at the next physics step. remove() takes the body
// out for good: its object's shapes then stay where the object is, as static shapes.
#include "platform/component.h"

namespace pp {

class PhysicsWorld;
struct PhysicsBody;

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    BodyType type = BodyType::Dynamic;
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0;
    float angularDamping = 0.05f;

    // World units per second. Setting it before the first step (or while switched off) applies
    // when the body enters physics. A kinematic or static body's velocity is its object's motion.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // A change of velocity of impulse / mass, applied at the centre of mass (dynamic bodies only).
    void applyImpulse(Vec2 impulse);
    // Box2D lets a body that has come to rest sleep until something touches it.
    bool sleeping() const;

    void remove();
    bool removed() const { return removed_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr; // set while the body is in physics
    PhysicsBody* body_ = nullptr;
    bool removed_ = false;
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0; // degrees per second
    // A velocity set while the body is not dynamic yet (its type changes at the next step): it
    // is what the body starts moving with, not the motion it had as a kinematic body.
    bool velocityWaits_ = false;
};

} // namespace pp
