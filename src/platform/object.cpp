/*
 * Keeps a tree of scene objects consistent as they are hidden, moved and re-parented. Transform
 * and rect setters store a local value and mark cached world matrices dirty down the tree;
 * worldMatrix() rebuilds them from the parents when read. Shown state is instead pushed to the
 * children at once, and the engine hears of each object whose effective state flips. Objects
 * without a parent sit in their scene's root list, so the sibling code picks between two lists.
 */
#include "platform/object.h"

#include "platform/engine.h"
#include "platform/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pp {

namespace {
// How much a turn about the vertical axis narrows the object: the cosine, negative for the back.
float turnSquash(float degrees) {
    // 60 degrees gives 0.5 and 180 gives -1.
    return degrees == 0 ? 1.0f : std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}
} // namespace

Object::Object(Scene& scene, std::string name_, bool ui) : name(std::move(name_)), scene_(&scene), ui_(ui) {}

Object::~Object() = default;

Engine& Object::engine() const { return scene_->engine(); }

// --- shown

void Object::setShown(bool shown) {
    if (shownSelf_ == shown) return;
    shownSelf_ = shown;
    // A root counts as having a shown parent.
    updateShownInHierarchy(parent_ ? parent_->shownInHierarchy_ : true);
}

void Object::updateShownInHierarchy(bool parentShown) {
    bool now = parentShown && shownSelf_;
    if (now == shownInHierarchy_) return;
    // Stored before the engine is told, so that hooks read the new state. The loop below passes
    // the member, not now, in case a hook has switched it again.
    shownInHierarchy_ = now;
    engine().shownChanged(*this, now);
    // Indexed loop: a hook may add children while it runs.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateShownInHierarchy(shownInHierarchy_);
}

// --- hierarchy

size_t Object::siblingCount() const {
    return parent_ ? parent_->children_.size() : scene_->roots_.size();
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index counts positions with this object taken out: moving A to 2 in A, B, C leaves B, C, and
// A goes in after them. Out-of-range values go to the nearer end.
void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    // A parent inside this object's own branch would close a loop, and walks up the parents, such
    // as rotation(), would not end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    // World values are read while the old links still stand; after the relink they would follow
    // the new parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    const Affine& wm = worldMatrix();
    Vec2 worldScale{std::sqrt(wm.a * wm.a + wm.b * wm.b), std::sqrt(wm.c * wm.c + wm.d * wm.d)};
    // The turn stays as it is; the squash it makes is not scale.
    if (float squash = std::abs(turnSquash(localTurnY_)); squash > 1e-6f) worldScale.x /= squash;

    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    if (parent && &parent->scene() != scene_) engine().moveToScene(*this, parent->scene());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    markWorldDirty();

    if (keepWorldPosition) {
        if (parent_) {
            // World scale 3 under a parent of scale 2 gives 1.5, and world rotation 90 under 30
            // gives 60. A parent axis of zero length gives scale 0, not a division by zero.
            const Affine& pm = parent_->worldMatrix();
            Vec2 ps{std::sqrt(pm.a * pm.a + pm.b * pm.b), std::sqrt(pm.c * pm.c + pm.d * pm.d)};
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale_.z};
            localRotation_ = worldRot - parent_->rotation();
        } else {
            localScale_ = {worldScale.x, worldScale.y, localScale_.z};
            localRotation_ = worldRot;
        }
        setPosition(worldPos);
    }
    updateShownInHierarchy(parent_ ? parent_->shownInHierarchy_ : true);
}

// Each step takes the first child of that name and does not go back to try a namesake, so A/B is
// null when the first A has no B. Children about to be destroyed are passed over. An empty path
// gives null.
Object* Object::child(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name == head && !c->destroyRequested_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        // npos + 1 wraps to 0, which would hand back the same segment again, hence the test.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name : name; }

void Object::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Object* c : children_) c->setSceneRecursive(scene);
}

// --- transform

void Object::markWorldDirty() const {
    if (worldDirty_) return; // a dirty object's descendants are dirty already
    worldDirty_ = true;
    for (Object* c : children_) c->markWorldDirty();
}

// The reference is to the cache, so copy values that must outlive a later change. Parents are
// cleaned first, which keeps the rule markWorldDirty() relies on.
const Affine& Object::worldMatrix() const {
    if (worldDirty_) {
        Vec3 lp = localPosition();
        Affine local =
            Affine::trs(lp.xy(), localRotation_, {localScale_.x * turnSquash(localTurnY_), localScale_.y});
        if (parent_) {
            // This call also refreshes the parent's worldZ_, so it has to come before the next
            // line.
            world_ = parent_->worldMatrix() * local;
            worldZ_ = parent_->worldZ_ + lp.z;
        } else {
            world_ = local;
            worldZ_ = lp.z;
        }
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Object::localPosition() const {
    if (!ui_) return localPosition_;
    Vec2 ref = anchorReference();
    return {localPosition_.x + ref.x, localPosition_.y + ref.y, localPosition_.z};
}

void Object::setLocalPosition(Vec3 p) {
    if (ui_) {
        // With the reference at x 100, a local x of 130 is stored as 30.
        Vec2 ref = anchorReference();
        p = {p.x - ref.x, p.y - ref.y, p.z};
    }
    localPosition_ = p;
    markWorldDirty();
}

Vec3 Object::position() const {
    const Affine& m = worldMatrix();
    return {m.tx, m.ty, worldZ_};
}

void Object::setPosition(Vec3 p) {
    if (parent_) {
        Vec2 local = parent_->worldMatrix().inverse().apply(p.xy());
        setLocalPosition({local, p.z - parent_->position().z});
    } else {
        setLocalPosition(p);
    }
}

void Object::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markWorldDirty();
}

// Summed along the chain, so it is not wrapped: 350 under 20 gives 370.
float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Object::setRotation(float degrees) { setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

void Object::setLocalTurnY(float degrees) {
    localTurnY_ = degrees;
    markWorldDirty();
}

void Object::setLocalScale(Vec3 s) {
    localScale_ = s;
    markWorldDirty();
}

// --- user-interface rect

Vec2 Object::size() const {
    // A parent 400 wide, anchors 0 to 1 and a delta of -20 give 380. With equal anchors the
    // parent's size drops out and the delta is the size.
    if (parent_ && parent_->ui_) {
        Vec2 ps = parent_->size();
        return {ps.x * (rect_.anchorMax.x - rect_.anchorMin.x) + rect_.sizeDelta.x,
                ps.y * (rect_.anchorMax.y - rect_.anchorMin.y) + rect_.sizeDelta.y};
    }
    return rect_.sizeDelta;
}

Rect Object::localRect() const {
    Vec2 s = size();
    return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

Vec2 Object::anchorReference() const {
    if (!parent_ || !parent_->ui_) return {};
    Rect pr = parent_->localRect();
    // For a parent 400 wide with its pivot at 0.5, pr.x is -200; anchors 0 to 1 and a pivot of
    // 0.25 put the reference at -200 + 400 * 0.25 = -100.
    Vec2 t{lerp(rect_.anchorMin.x, rect_.anchorMax.x, rect_.pivot.x),
           lerp(rect_.anchorMin.y, rect_.anchorMax.y, rect_.pivot.y)};
    return {pr.x + pr.w * t.x, pr.y + pr.h * t.y};
}

Vec2 Object::anchoredPosition() const { return ui_ ? localPosition_.xy() : localPosition_.xy() - anchorReference(); }

void Object::setAnchoredPosition(Vec2 p) {
    if (!ui_) {
        setLocalPosition({p, localPosition_.z});
        return;
    }
    localPosition_ = {p, localPosition_.z};
    markWorldDirty();
}

// The rect's layout changes move this object and every descendant laid out inside it.
void Object::setAnchors(Vec2 min, Vec2 max) {
    rect_.anchorMin = min;
    rect_.anchorMax = max;
    markWorldDirty();
}

void Object::setPivot(Vec2 pivot) {
    rect_.pivot = pivot;
    markWorldDirty();
}

void Object::setSizeDelta(Vec2 size) {
    rect_.sizeDelta = size;
    markWorldDirty();
}

// --- components and destruction

void Object::attachComponent(std::unique_ptr<Component> c) {
    // The owner is set and the list filled before the engine is told, so code it runs in response
    // can already find the component with get().
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine().componentAttached(*raw);
}

void Object::destroy() { engine().requestDestroy(*this); }

} // namespace pp
