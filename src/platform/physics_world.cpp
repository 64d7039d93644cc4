#include "platform/physics_world.h"

#include "platform/collider.h"
#include "platform/log.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/trigger_handler.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

namespace pp {

namespace {
constexpr float degPerRad = 180.0f / std::numbers::pi_v<float>;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

// Where an object's shapes are, as Box2D sees them: a body at position with angle (radians), and
// the object's linear map with that rotation taken out (scale and shear), applied to the shape's
// local points when its fixtures are built.
struct Frame {
    b2Vec2 position;
    float angle = 0;
    float k[4] = {1, 0, 0, 1}; // row major: x' = k0 x + k1 y, y' = k2 x + k3 y
};

Frame frameOf(const Affine& m) {
    Frame f;
    f.position.Set(m.tx, m.ty);
    bool xAxis = m.a != 0 || m.b != 0;
    f.angle = xAxis ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    float cs = std::cos(f.angle), sn = std::sin(f.angle);
    f.k[0] = cs * m.a + sn * m.b;
    f.k[1] = cs * m.c + sn * m.d;
    f.k[2] = -sn * m.a + cs * m.b;
    f.k[3] = -sn * m.c + cs * m.d;
    return f;
}

// Scale and shear compared loosely: a rotating body's matrix comes back with float noise, and
// rebuilding its fixtures every step would throw away Box2D's contact state.
bool sameShapeMatrix(const float (&a)[4], const float (&b)[4]) {
    float size = std::max({std::abs(a[0]), std::abs(a[1]), std::abs(a[2]), std::abs(a[3]), 1e-6f});
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > 1e-5f * size) return false;
    return true;
}

// Box2D asserts on positions and angles that are not finite (an object scaled by infinity, a
// position divided by zero): such an object's body waits where it was until it is finite again.
bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool sameMatrix(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

float wrapAngle(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    a = std::fmod(a + pi, 2 * pi);
    if (a < 0) a += 2 * pi;
    return a - pi;
}

b2BodyType toBox2D(BodyType t) {
    switch (t) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        break;
    }
    return b2_staticBody;
}

// Box2D asserts on a polygon whose corners weld into fewer than three or that has no area; this
// applies its welding rule first and says whether what is left is a polygon it accepts.
bool acceptablePolygon(b2Vec2* pts, int& n) {
    const float weld = 0.5f * b2_linearSlop;
    b2Vec2 kept[b2_maxPolygonVertices];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        bool unique = true;
        for (int j = 0; j < count && unique; ++j)
            unique = b2DistanceSquared(pts[i], kept[j]) >= weld * weld;
        if (unique) kept[count++] = pts[i];
    }
    if (count < 3) return false;
    float area = 0;
    for (int i = 0; i < count; ++i)
        area += b2Cross(kept[i], kept[(i + 1) % count]);
    if (std::abs(area) / 2 < 1e-5f) return false;
    for (int i = 0; i < count; ++i)
        pts[i] = kept[i];
    n = count;
    return true;
}
} // namespace

// One Box2D body: for an object with an enabled Rigidbody or any shape in physics.
struct PhysicsBody {
    Object* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    b2Body* body = nullptr; // made at the first step after it is needed
    std::vector<PhysicsShape*> shapes;
    Affine seen; // the object's world matrix when the body last matched it
    float k[4] = {1, 0, 0, 1};
    float angleBefore = 0; // the dynamic body's angle when the step began
};

// One collider in physics.
struct PhysicsShape {
    Collider* collider = nullptr;
    uint64_t serial = 0; // the order shapes came in: events go out in it
    PhysicsBody* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<float> key; // what the fixtures were built from
    bool built = false;
    bool trigger = false;
    int pairs = 0;
};

struct PhysicsWorld::Impl final : b2ContactFilter, b2QueryCallback {
    enum class Kind : uint8_t { Exit, Enter, Stay };
    using PairKey = std::pair<uint64_t, uint64_t>; // lower serial first
    struct Pair {
        PhysicsShape* a;
        PhysicsShape* b;
        uint64_t stamp;
    };
    struct Event {
        Kind kind;
        PairKey key;
        Weak<Collider> a, b;
        Weak<Object> objectA, objectB;
        double step = 0;
        const Scene* quiet = nullptr; // objects of this scene hear nothing (it is being torn down)
    };

    b2World world{b2Vec2(0, defaultGravity)};
    std::vector<std::unique_ptr<PhysicsShape>> shapes; // by serial
    std::unordered_map<const Object*, std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PhysicsBody*> bodyOrder;
    std::map<PairKey, Pair> pairs;
    std::vector<Event> queue;
    bool busy = false; // a step or a delivery runs: events wait in the queue for it
    uint64_t nextSerial = 1;
    uint64_t steps = 0;
    uint64_t stamp = 0;

    // The trigger query in progress.
    PhysicsShape* querying = nullptr;
    b2Fixture* queryFixture = nullptr;
    std::vector<PairKey> entered;
    std::vector<b2Body*> toWake;
    bool waking = false;

    std::vector<float> keyScratch;
    std::vector<std::vector<Vec2>> pieceScratch;

    Impl() { world.SetContactFilter(this); }

    static PhysicsShape* shapeOf(b2Fixture* f) {
        return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
    }
    static PairKey keyOf(const PhysicsShape* a, const PhysicsShape* b) {
        return a->serial < b->serial ? PairKey{a->serial, b->serial} : PairKey{b->serial, a->serial};
    }

    // --- Box2D callbacks (no game code runs in them)

    // Trigger pairs are found by this world, never by Box2D. A shape without a dynamic body of its
    // own under a dynamic body's object is carried by that body and never collides with it.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (fa->IsSensor() || fb->IsSensor()) return false;
        if (carried(fa, fb) || carried(fb, fa)) return false;
        return b2ContactFilter::ShouldCollide(fa, fb);
    }

    static bool carried(b2Fixture* f, b2Fixture* by) {
        return f->GetBody()->GetType() != b2_dynamicBody && by->GetBody()->GetType() == b2_dynamicBody &&
               shapeOf(f)->owner->object->isDescendantOf(shapeOf(by)->owner->object);
    }

    bool ReportFixture(b2Fixture* g) override {
        if (waking) {
            if (g->GetBody()->GetType() == b2_dynamicBody) toWake.push_back(g->GetBody());
            return true;
        }
        PhysicsShape* s = querying;
        PhysicsShape* t = shapeOf(g);
        if (t == s || t->owner == s->owner) return true; // an object does not touch itself
        PairKey key = keyOf(s, t);
        auto it = pairs.find(key);
        if (it != pairs.end() && it->second.stamp == stamp) return true; // found already this step
        if (!overlap(queryFixture, g)) return true;
        if (it != pairs.end()) {
            it->second.stamp = stamp;
        } else {
            pairs.emplace(key, Pair{s->serial < t->serial ? s : t, s->serial < t->serial ? t : s, stamp});
            ++s->pairs;
            ++t->pairs;
            entered.push_back(key);
        }
        return true;
    }

    static bool overlap(b2Fixture* fa, b2Fixture* fb) {
        b2DistanceInput in;
        in.proxyA.Set(fa->GetShape(), 0);
        in.proxyB.Set(fb->GetShape(), 0);
        in.transformA = fa->GetBody()->GetTransform();
        in.transformB = fb->GetBody()->GetTransform();
        in.useRadii = false; // the polygons' own outlines, not Box2D's collision skin around them
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        return out.distance < 10.0f * b2_epsilon;
    }

    // --- bodies and shapes

    PhysicsBody& bodyFor(Object& o) {
        auto& slot = bodies[&o];
        if (!slot) {
            slot = std::make_unique<PhysicsBody>();
            slot->object = &o;
            bodyOrder.push_back(slot.get());
        }
        return *slot;
    }

    void releaseIfUnused(PhysicsBody* b) {
        if (b->rigidbody || !b->shapes.empty()) return;
        if (b->body) world.DestroyBody(b->body);
        std::erase(bodyOrder, b);
        bodies.erase(b->object);
    }

    b2BodyType wantedType(const PhysicsBody& b) const {
        return b.rigidbody ? toBox2D(b.rigidbody->type) : b2_staticBody;
    }

    void applyBodySettings(PhysicsBody& b) {
        b2Body* body = b.body;
        if (body->GetType() != wantedType(b)) {
            body->SetType(wantedType(b));
            if (b.rigidbody && b.rigidbody->velocityWaits_) takePendingVelocity(b);
        }
        const Rigidbody* rb = b.rigidbody;
        float gravity = rb ? rb->gravityScale : 1;
        bool fixed = rb && rb->fixedRotation;
        float linear = rb ? rb->linearDamping : 0;
        float angular = rb ? rb->angularDamping : 0;
        if (body->GetGravityScale() != gravity) body->SetGravityScale(gravity);
        if (body->IsFixedRotation() != fixed) body->SetFixedRotation(fixed);
        if (body->GetLinearDamping() != linear) body->SetLinearDamping(linear);
        if (body->GetAngularDamping() != angular) body->SetAngularDamping(angular);
    }

    void takePendingVelocity(PhysicsBody& b) {
        if (!b.rigidbody || !b.body || b.body->GetType() != b2_dynamicBody) return;
        Vec2 v = b.rigidbody->pendingVelocity_;
        b.rigidbody->velocityWaits_ = false;
        b.body->SetLinearVelocity({v.x, v.y});
        b.body->SetAngularVelocity(b.rigidbody->pendingAngular_ / degPerRad);
        b.body->SetAwake(true);
    }

    void destroyFixtures(PhysicsShape& s) {
        for (b2Fixture* f : s.fixtures)
            s.owner->body->DestroyFixture(f);
        s.fixtures.clear();
    }

    void shapeKey(const Collider& c, std::vector<float>& key) {
        key.clear();
        key.push_back(c.isTrigger ? 1.0f : 0.0f);
        key.push_back(c.density);
        key.push_back(c.friction);
        key.push_back(c.bounciness);
        c.shapeKey(key);
    }

    void build(PhysicsShape& s) {
        destroyFixtures(s);
        PhysicsBody& b = *s.owner;
        const Collider& c = *s.collider;
        shapeKey(c, s.key);
        s.built = true;
        s.trigger = c.isTrigger;
        pieceScratch.clear();
        c.convexPieces(pieceScratch);
        if (pieceScratch.empty()) {
            Log::warning("the shape of \"" + c.object().path() +
                         "\" has no area; it takes no part in physics");
            return;
        }
        for (const auto& piece : pieceScratch) {
            if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) continue;
            b2Vec2 pts[b2_maxPolygonVertices];
            int n = static_cast<int>(piece.size());
            for (int i = 0; i < n; ++i) {
                Vec2 p = piece[static_cast<size_t>(i)];
                pts[i].Set(b.k[0] * p.x + b.k[1] * p.y, b.k[2] * p.x + b.k[3] * p.y);
            }
            if (!acceptablePolygon(pts, n)) continue; // scaled down to nothing, for now
            b2PolygonShape poly;
            poly.Set(pts, n);
            b2FixtureDef def;
            def.shape = &poly;
            def.isSensor = c.isTrigger;
            def.density = std::max(c.density, 0.0f);
            def.friction = std::max(c.friction, 0.0f);
            def.restitution = std::max(c.bounciness, 0.0f);
            def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
            s.fixtures.push_back(b.body->CreateFixture(&def));
        }
    }

    void createBody(PhysicsBody& b) {
        const Affine& m = b.object->worldMatrix();
        Frame f = frameOf(m);
        b2BodyDef def;
        def.type = wantedType(b);
        def.position = f.position;
        def.angle = f.angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = world.CreateBody(&def);
        b.seen = m;
        std::copy(std::begin(f.k), std::end(f.k), b.k);
        applyBodySettings(b);
        takePendingVelocity(b);
        for (PhysicsShape* s : b.shapes)
            s->built = false;
    }

    // Wakes the dynamic bodies near b's shapes: Box2D does not wake a body that a static shape
    // was moved onto or away from.
    void wakeAround(PhysicsBody& b) {
        waking = true;
        toWake.clear();
        for (PhysicsShape* s : b.shapes)
            for (b2Fixture* f : s->fixtures)
                world.QueryAABB(this, f->GetAABB(0));
        waking = false;
        for (b2Body* other : toWake)
            other->SetAwake(true);
    }

    // Phase 1: the body follows its object (or, for a dynamic body, takes a move made from code).
    void follow(PhysicsBody& b, float dt) {
        const Affine& m = b.object->worldMatrix();
        if (!finite(m)) {
            if (b.body && b.body->GetType() == b2_kinematicBody) b.body->SetLinearVelocity({0, 0});
            if (b.body) b.angleBefore = b.body->GetAngle();
            return;
        }
        if (!b.body) createBody(b);
        applyBodySettings(b);
        b2Body* body = b.body;
        if (!sameMatrix(m, b.seen)) {
            Frame f = frameOf(m);
            if (!sameShapeMatrix(f.k, b.k)) {
                std::copy(std::begin(f.k), std::end(f.k), b.k);
                for (PhysicsShape* s : b.shapes)
                    s->built = false;
            }
            switch (body->GetType()) {
            case b2_kinematicBody: {
                // The velocity that arrives at the object's place when the step ends.
                b2Vec2 v = (1.0f / dt) * (f.position - body->GetPosition());
                body->SetLinearVelocity(v);
                body->SetAngularVelocity(wrapAngle(f.angle - body->GetAngle()) / dt);
                body->SetAwake(true);
                break;
            }
            case b2_dynamicBody:
                body->SetTransform(f.position, body->GetAngle() + wrapAngle(f.angle - body->GetAngle()));
                body->SetAwake(true);
                b.seen = m;
                break;
            case b2_staticBody:
                body->SetTransform(f.position, f.angle);
                b.seen = m;
                wakeAround(b);
                break;
            }
        } else if (body->GetType() == b2_kinematicBody) {
            body->SetLinearVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
        for (PhysicsShape* s : b.shapes) {
            if (s->built) {
                shapeKey(*s->collider, keyScratch);
                if (keyScratch == s->key) continue;
            }
            build(*s);
        }
        b.angleBefore = body->GetAngle();
    }

    // Phase 2, after Box2D: a dynamic body moves its object.
    void drive(PhysicsBody& b) {
        b2Body* body = b.body;
        Object& o = *b.object;
        if (!body->IsAwake() || !finite(o.worldMatrix())) return;
        b2Vec2 p = body->GetPosition();
        Vec3 at = o.position();
        if (at.x != p.x || at.y != p.y) o.setPosition({p.x, p.y, at.z});
        float turned = (body->GetAngle() - b.angleBefore) * degPerRad;
        if (turned != 0) o.setRotation(o.rotation() + turned);
        b.seen = o.worldMatrix();
    }

    // Phase 3: static and kinematic bodies sit exactly on their objects (which a dynamic parent may
    // just have moved), so trigger overlaps are tested where things are drawn.
    void settle(PhysicsBody& b) {
        b2Body* body = b.body;
        const Affine& m = b.object->worldMatrix();
        if (!finite(m)) return;
        Frame f = frameOf(m);
        if (!sameShapeMatrix(f.k, b.k)) {
            std::copy(std::begin(f.k), std::end(f.k), b.k);
            for (PhysicsShape* s : b.shapes)
                build(*s);
        }
        if (body->GetPosition() != f.position || body->GetAngle() != f.angle) {
            body->SetTransform(f.position, f.angle);
            if (body->GetType() == b2_staticBody) wakeAround(b);
        }
        b.seen = m;
    }

    // Phase 4: trigger pairs overlapping now, against those of the last step.
    void findTriggerPairs(double dt) {
        ++stamp;
        entered.clear();
        for (auto& up : shapes) {
            PhysicsShape& s = *up;
            if (!s.trigger) continue;
            querying = &s;
            for (b2Fixture* f : s.fixtures) {
                queryFixture = f;
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
                world.QueryAABB(this, box);
            }
        }
        querying = nullptr;
        queryFixture = nullptr;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.stamp == stamp) {
                ++it;
                continue;
            }
            queueEvent(Kind::Exit, it->first, it->second, 0, nullptr);
            --it->second.a->pairs;
            --it->second.b->pairs;
            it = pairs.erase(it);
        }
        std::sort(entered.begin(), entered.end());
        for (const PairKey& key : entered)
            queueEvent(Kind::Enter, key, pairs.at(key), 0, nullptr);
        for (const auto& [key, pair] : pairs)
            queueEvent(Kind::Stay, key, pair, dt, nullptr);
    }

    void queueEvent(Kind kind, const PairKey& key, const Pair& p, double dt, const Scene* quiet) {
        queue.push_back({kind, key, p.a->collider, p.b->collider, &p.a->collider->object(),
                         &p.b->collider->object(), dt, quiet});
    }

    // Ends every trigger pair of s with an exit event.
    void endPairs(PhysicsShape& s, const Scene* quiet) {
        if (s.pairs == 0) return;
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (p.a != &s && p.b != &s) {
                ++it;
                continue;
            }
            queueEvent(Kind::Exit, it->first, p, 0, quiet);
            --p.a->pairs;
            --p.b->pairs;
            it = pairs.erase(it);
        }
    }

    // --- delivery

    void deliver() {
        if (busy) return; // the running step or delivery picks the new events up
        busy = true;
        flush();
        busy = false;
    }

    void flush() {
        for (size_t i = 0; i < queue.size(); ++i) {
            Event e = queue[i]; // handlers may queue more, moving the vector
            dispatch(e);
        }
        queue.clear();
    }

    void dispatch(const Event& e) {
        Object* oa = e.objectA.get();
        Object* ob = e.objectB.get();
        if (e.kind != Kind::Exit) {
            if (!pairs.contains(e.key) || !oa || !ob) return; // ended since the step found it
            if (oa->destroyRequested() || ob->destroyRequested()) {
                // A destroyed object leaves physics at once, even before the frame ends.
                if (oa->destroyRequested()) leaveNow(*oa);
                if (ob->destroyRequested()) leaveNow(*ob);
                return;
            }
        }
        send(oa, Contact{e.objectB, e.b, e.a}, e);
        send(ob, Contact{e.objectA, e.a, e.b}, e);
    }

    void send(Object* o, const Contact& c, const Event& e) {
        if (!o || o->destroyRequested() || !o->shownInHierarchy()) return;
        if (e.quiet && &o->scene() == e.quiet) return;
        const auto& components = o->components();
        for (size_t i = 0; i < components.size(); ++i) { // a handler may add components
            Component* comp = components[i].get();
            if (!comp->activeAndEnabled()) continue;
            auto* h = dynamic_cast<TriggerHandler*>(comp);
            if (!h) continue;
            switch (e.kind) {
            case Kind::Enter:
                h->onTriggerEnter(c);
                break;
            case Kind::Stay:
                h->onTriggerStay(c, e.step);
                break;
            case Kind::Exit:
                h->onTriggerExit(c);
                break;
            }
        }
    }

    // Takes every shape and body of an object out of physics.
    void leaveNow(Object& o) {
        auto it = bodies.find(&o);
        if (it == bodies.end()) return;
        PhysicsBody* b = it->second.get();
        while (!b->shapes.empty()) {
            PhysicsShape* s = b->shapes.back();
            Collider& c = *s->collider;
            bool last = b->shapes.size() == 1 && !b->rigidbody;
            removeShape(c, nullptr);
            if (last) return; // b is gone with its last shape
        }
        if (b->rigidbody) removeBody(*b->rigidbody);
    }

    void removeShape(Collider& c, const Scene* quiet) {
        PhysicsShape* s = c.shape_;
        endPairs(*s, quiet);
        PhysicsBody* b = s->owner;
        if (b->body) destroyFixtures(*s);
        std::erase(b->shapes, s);
        c.shape_ = nullptr;
        c.world_ = nullptr;
        auto it = std::find_if(shapes.begin(), shapes.end(), [s](const auto& p) { return p.get() == s; });
        shapes.erase(it);
        releaseIfUnused(b);
    }

    static b2Body* liveBody(const Rigidbody& rb) {
        const PhysicsBody* b = rb.body_;
        return b ? b->body : nullptr;
    }

    void removeBody(Rigidbody& rb) {
        PhysicsBody* b = rb.body_;
        if (b->body && b->body->GetType() == b2_dynamicBody) {
            // Kept for when the body comes back (its object shown again).
            b2Vec2 v = b->body->GetLinearVelocity();
            rb.pendingVelocity_ = {v.x, v.y};
            rb.pendingAngular_ = b->body->GetAngularVelocity() * degPerRad;
        }
        b->rigidbody = nullptr;
        rb.body_ = nullptr;
        rb.world_ = nullptr;
        if (b->body) applyBodySettings(*b);
        releaseIfUnused(b);
    }
};

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeFixedStepper(this);
    // Shapes and bodies still here outlive the world: they forget it (Box2D frees its own state).
    for (auto& s : impl_->shapes) {
        s->collider->shape_ = nullptr;
        s->collider->world_ = nullptr;
    }
    for (auto& [object, b] : impl_->bodies)
        if (b->rigidbody) {
            b->rigidbody->body_ = nullptr;
            b->rigidbody->world_ = nullptr;
        }
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    impl_->world.SetGravity({g.x, g.y});
}

uint64_t PhysicsWorld::steps() const {
    return impl_->steps;
}
size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(impl_->world.GetBodyCount());
}
size_t PhysicsWorld::contactCount() const {
    return impl_->pairs.size();
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    if (!a.shape_ || !b.shape_) return false;
    return impl_->pairs.contains(Impl::keyOf(a.shape_, b.shape_));
}

void PhysicsWorld::fixedStep(double dt) {
    Impl& w = *impl_;
    if (dt <= 0) return;
    float h = static_cast<float>(dt);
    w.busy = true;
    ++w.steps;

    // Objects asked to be destroyed leave physics now rather than at the end of the frame.
    std::vector<Object*> leaving;
    for (PhysicsBody* b : w.bodyOrder)
        if (b->object->destroyRequested()) leaving.push_back(b->object);
    for (Object* o : leaving)
        w.leaveNow(*o);

    for (size_t i = 0; i < w.bodyOrder.size(); ++i)
        w.follow(*w.bodyOrder[i], h);
    w.world.Step(h, velocityIterations, positionIterations);
    for (PhysicsBody* b : w.bodyOrder)
        if (b->body && b->body->GetType() == b2_dynamicBody) w.drive(*b);
    for (PhysicsBody* b : w.bodyOrder)
        if (b->body && b->body->GetType() != b2_dynamicBody) w.settle(*b);
    w.findTriggerPairs(dt);

    w.flush();
    w.busy = false;
}

void PhysicsWorld::attach(Collider& c) {
    if (c.shape_) return;
    Impl& w = *impl_;
    auto s = std::make_unique<PhysicsShape>();
    s->collider = &c;
    s->serial = w.nextSerial++;
    s->owner = &w.bodyFor(c.object());
    s->owner->shapes.push_back(s.get());
    c.shape_ = s.get();
    c.world_ = this;
    w.shapes.push_back(std::move(s));
}

void PhysicsWorld::detach(Collider& c, Leave how) {
    if (!c.shape_) return;
    Impl& w = *impl_;
    if (how == Leave::Silently) {
        size_t queued = w.queue.size();
        w.removeShape(c, nullptr);
        w.queue.resize(queued);
        return;
    }
    w.removeShape(c, how == Leave::WithScene ? &c.object().scene() : nullptr);
    w.deliver();
}

void PhysicsWorld::attach(Rigidbody& rb) {
    if (rb.body_) return;
    Impl& w = *impl_;
    PhysicsBody& b = w.bodyFor(rb.object());
    if (b.rigidbody) {
        Log::warning("\"" + rb.object().path() + "\" has a second Rigidbody; only the first one moves it");
        return;
    }
    b.rigidbody = &rb;
    rb.body_ = &b;
    rb.world_ = this;
    if (b.body) {
        w.applyBodySettings(b);
        w.takePendingVelocity(b);
    }
}

void PhysicsWorld::detach(Rigidbody& rb) {
    if (!rb.body_) return;
    impl_->removeBody(rb);
}

Vec2 PhysicsWorld::velocity(const Rigidbody& rb) const {
    b2Body* body = Impl::liveBody(rb);
    if (!body) return rb.pendingVelocity_;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::setVelocity(Rigidbody& rb, Vec2 v) {
    rb.pendingVelocity_ = v;
    b2Body* body = Impl::liveBody(rb);
    rb.velocityWaits_ = body && body->GetType() != b2_dynamicBody;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->SetLinearVelocity({v.x, v.y});
    body->SetAwake(true);
}

float PhysicsWorld::angularVelocity(const Rigidbody& rb) const {
    b2Body* body = Impl::liveBody(rb);
    return body ? body->GetAngularVelocity() * degPerRad : rb.pendingAngular_;
}

void PhysicsWorld::setAngularVelocity(Rigidbody& rb, float degreesPerSecond) {
    rb.pendingAngular_ = degreesPerSecond;
    b2Body* body = Impl::liveBody(rb);
    if (body && body->GetType() != b2_dynamicBody && !rb.velocityWaits_) {
        // Only the turn was asked for: the body keeps the motion it has.
        b2Vec2 v = body->GetLinearVelocity();
        rb.pendingVelocity_ = {v.x, v.y};
        rb.velocityWaits_ = true;
    }
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->SetAngularVelocity(degreesPerSecond / degPerRad);
    body->SetAwake(true);
}

void PhysicsWorld::applyImpulse(Rigidbody& rb, Vec2 impulse) {
    b2Body* body = Impl::liveBody(rb);
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

bool PhysicsWorld::sleeping(const Rigidbody& rb) const {
    b2Body* body = Impl::liveBody(rb);
    return body && !body->IsAwake();
}

} // namespace pp
