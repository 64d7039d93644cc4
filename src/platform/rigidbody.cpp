/*
 * Passes body state to the PhysicsWorld while world_ is set, and otherwise keeps velocities in the
 * pending fields. Enabling attaches the body; disabling, destroying or removing it detaches it,
 * and the destructor does so as a last resort.
 */
#include "platform/rigidbody.h"

#include "platform/engine.h"
#include "platform/physics_world.h"

namespace pp {

Rigidbody::~Rigidbody() {
    if (world_) world_->detach(*this);
}

Vec2 Rigidbody::velocity() const {
    return world_ ? world_->velocity(*this) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec2 v) {
    if (world_)
        world_->setVelocity(*this, v);
    else
        pendingVelocity_ = v;
}

float Rigidbody::angularVelocity() const {
    return world_ ? world_->angularVelocity(*this) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    if (world_)
        world_->setAngularVelocity(*this, degreesPerSecond);
    else
        pendingAngular_ = degreesPerSecond;
}

void Rigidbody::applyImpulse(Vec2 impulse) {
    // Unlike a velocity, an impulse given outside physics is not kept for later.
    if (world_) world_->applyImpulse(*this, impulse);
}

bool Rigidbody::sleeping() const {
    return world_ && world_->sleeping(*this);
}

void Rigidbody::remove() {
    // Nothing here resets this flag, so enabling the component again does not attach the body.
    removed_ = true;
    if (world_) world_->detach(*this);
}

void Rigidbody::onEnable() {
    if (!removed_) engine().physics().attach(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->detach(*this);
}

void Rigidbody::onDestroy() {
    if (world_) world_->detach(*this);
}

} // namespace pp
