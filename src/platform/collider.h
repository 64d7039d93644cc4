#pragma once
// Shapes for physics and trigger contacts, sized in their object's local units and following its
// world transform every physics step (a UI object's rect units scaled by its world matrix, so a
// shape on a moving, tweened or animated object moves with it). A shape belongs to the Rigidbody
// on its own object; without one it is a static shape that follows its object.
//   auto* box = coin->add<BoxCollider>();       box->size = {120, 120}; box->isTrigger = true;
//   auto* piece = bit->add<PolygonCollider>();  piece->points = {{0, 0}, {40, 0}, {40, 40}, {20, 10}};
// Fields may be changed at any time; the shape is rebuilt at the next physics step. The enabled
// switch (setEnabled) takes a shape out of physics and back; remove() takes it out for good.
// Switching a shape off, removing it, or hiding or destroying its object ends its trigger
// contacts at once, each with an exit event; a shape switched back on while overlapping enters anew.
// A trigger shape meets every other shape, trigger or solid, whatever the kinds of their bodies
// (static, kinematic, dynamic), a parent's shape included. Solid shapes collide where Box2D lets
// them (a dynamic body against anything), except a shape carried along under a dynamic body's
// object (with no dynamic body of its own) against that body.
#include "platform/component.h"

#include <vector>

namespace pp {

class PhysicsWorld;
class Rigidbody;
struct PhysicsShape;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false; // a trigger reports contacts and collides with nothing
    Vec2 offset{};          // moves the shape in local units
    float density = 1;      // mass per world unit of area, for a dynamic body
    float friction = 0.4f;
    float bounciness = 0; // 0 stops dead, 1 bounces back at full speed

    // Takes the shape out of physics for good (an exit for each of its contacts first).
    void remove();
    bool removed() const { return removed_; }
    // The enabled Rigidbody on this object, if any.
    Rigidbody* body() const;

    // The shape as convex pieces in local units (offset applied), counter-clockwise.
    virtual void convexPieces(std::vector<std::vector<Vec2>>& out) const = 0;
    // Appends the values the shape is built from; the world rebuilds it when they change.
    virtual void shapeKey(std::vector<float>& key) const = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr; // set while the shape is in physics
    PhysicsShape* shape_ = nullptr;
    bool removed_ = false;
};

// A rectangle of size centred on offset (on a UI object with fitRect: its rect, following it).
class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    bool fitRect = false;

    void convexPieces(std::vector<std::vector<Vec2>>& out) const override;
    void shapeKey(std::vector<float>& key) const override;
    Rect box() const; // the rectangle in local units
};

// An outline of any simple polygon, concave included (split into convex pieces of at most 8
// corners each; see convex_split.h). Fewer than three distinct corners give no shape.
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;

    void convexPieces(std::vector<std::vector<Vec2>>& out) const override;
    void shapeKey(std::vector<float>& key) const override;

private:
    // The last split, reused while the outline and offset stay the same.
    mutable std::vector<Vec2> splitFrom_;
    mutable Vec2 splitOffset_{};
    mutable std::vector<std::vector<Vec2>> pieces_;
};

} // namespace pp
