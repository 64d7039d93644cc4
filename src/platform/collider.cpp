/*
 * Puts shapes into the physics world and takes them out as their components switch on and off, and
 * describes their geometry to it. A non-null world_ marks a shape that is in physics, so each way
 * out tests it before detaching. Whatever convexPieces() reads must also go into shapeKey(), or a
 * change to it would not cause a rebuild.
 */
#include "platform/collider.h"

#include "platform/convex_split.h"
#include "platform/engine.h"
#include "platform/physics_world.h"
#include "platform/rigidbody.h"

namespace pp {

Collider::~Collider() {
    if (world_) world_->detach(*this, PhysicsWorld::Leave::Silently);
}

void Collider::remove() {
    // Set before detaching, so that enabling the component again, even during the detach, cannot
    // attach the shape.
    removed_ = true;
    if (world_) world_->detach(*this);
}

Rigidbody* Collider::body() const {
    Rigidbody* rb = object().get<Rigidbody>();
    return rb && rb->activeAndEnabled() && !rb->removed() ? rb : nullptr;
}

void Collider::onEnable() {
    if (!removed_) engine().physics().attach(*this);
}

void Collider::onDisable() {
    if (world_) world_->detach(*this);
}

// Reached still in physics only when the whole scene is torn down (a plain destroy disables first).
void Collider::onDestroy() {
    if (world_) world_->detach(*this, PhysicsWorld::Leave::WithScene);
}

// --- BoxCollider

Rect BoxCollider::box() const {
    if (fitRect && object().isUi()) {
        Rect r = object().localRect();
        return {r.x + offset.x, r.y + offset.y, r.w, r.h};
    }
    // Size {4, 2} with offset {1, 0} spans x from -1 to 3 and y from -1 to 1.
    return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
}

void BoxCollider::convexPieces(std::vector<std::vector<Vec2>>& out) const {
    Rect r = box();
    // Written as a negated test so that NaN sizes give no shape either.
    if (!(r.w > 0 && r.h > 0)) return;
    out.push_back({{r.x, r.y}, {r.right(), r.y}, {r.right(), r.top()}, {r.x, r.top()}});
}

void BoxCollider::shapeKey(std::vector<float>& key) const {
    Rect r = box();
    key.insert(key.end(), {r.x, r.y, r.w, r.h});
}

// --- PolygonCollider

void PolygonCollider::convexPieces(std::vector<std::vector<Vec2>>& out) const {
    if (points != splitFrom_ || offset != splitOffset_ || (pieces_.empty() && !points.empty())) {
        // Keeps the points as given, without the offset, because the next call compares them with
        // the public field.
        splitFrom_ = points;
        splitOffset_ = offset;
        std::vector<Vec2> moved = points;
        for (Vec2& p : moved)
            p += offset;
        pieces_ = splitConvex(moved);
    }
    out.insert(out.end(), pieces_.begin(), pieces_.end());
}

void PolygonCollider::shapeKey(std::vector<float>& key) const {
    key.push_back(offset.x);
    key.push_back(offset.y);
    for (const Vec2& p : points) {
        key.push_back(p.x);
        key.push_back(p.y);
    }
}

} // namespace pp
