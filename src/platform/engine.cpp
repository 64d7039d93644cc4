/*
 * Drives the game one frame at a time: clocks, input, physics steps, component starts and updates,
 * routines and tweens, then destruction, scene loads and the draw list. Component flags for
 * awoken, live, started and destroyed decide which hooks may run, and the phases test them again
 * because hooks can change them midway. Destruction and requested loads wait for the end of the
 * frame, so objects normally outlive the phase that gave them up. Emptied update slots are nulled
 * first and closed up later, which keeps positions stable during a pass.
 */
#include "platform/engine.h"

#include <algorithm>
#include <chrono>

#include "platform/album_store.h"
#include "platform/component.h"
#include "platform/graphic.h"
#include "platform/local_ad_network.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/ui_walk.h"

namespace pp {

namespace {
// Builds the draw list from the walk.
class DrawBuilder : public UiVisitor {
public:
    explicit DrawBuilder(DrawList& list) : list_(list) {}
    void visit(const UiVisit& v) override {
        // Must come before populate, because commands copy the clip at the moment they are added.
        list_.setClip(v.clipped, v.clip);
        v.graphic->populate(list_, v.toCanvas, v.alpha);
    }

private:
    DrawList& list_;
};

UiWalker& walker() {
    static UiWalker w;
    return w;
}
} // namespace

namespace {
// The canvas rectangle the visible commands of the list cover; empty when none is visible.
Rect drawnBounds(const DrawList& list) {
    // Starts inside out, so the first point sets all four sides; if no point is taken, x1 stays
    // below x0 and the result is empty.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto take = [&](Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::Rect) {
            if (c.color.a <= 0) continue; // an invisible picture (a trigger's stand-in) takes no room
            take({c.rect.x, c.rect.y});
            take({c.rect.right(), c.rect.top()});
        } else if (c.kind == DrawCommand::Kind::Triangles) {
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount && i < list.indices.size(); ++i)
                if (list.indices[i] < list.vertices.size() && list.vertices[list.indices[i]].color.a > 0)
                    take(list.vertices[list.indices[i]].position);
        } else if (c.text < list.texts.size()) {
            // A text counts with its whole box, whatever its colour or the length of its words.
            // All four corners are needed since the transform may rotate it.
            const DrawText& t = list.texts[c.text];
            for (Vec2 p : {Vec2{t.rect.x, t.rect.y}, Vec2{t.rect.right(), t.rect.y},
                           Vec2{t.rect.x, t.rect.top()}, Vec2{t.rect.right(), t.rect.top()}})
                take(t.toCanvas.apply(p));
        }
    }
    if (x1 < x0 || y1 < y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

bool Engine::drawObject(const Object& object, DrawList& list, Rect& region, float aspect) const {
    list.clear();
    if (!object.shownInHierarchy() || aspect <= 0) return false;
    DrawBuilder builder(list);
    walker().walkObject(object, builder);
    Rect b = drawnBounds(list);
    if (b.w <= 0 || b.h <= 0) return false;
    // A small margin all round, then widened to the picture's aspect about the centre.
    constexpr float margin = 1.04f;
    float w = b.w * margin, h = b.h * margin;
    // Only the short side grows, so nothing is cut off: bounds of 100 by 50 become 104 by 52 with
    // the margin, and an aspect of 1 then raises the height to 104.
    if (w / h < aspect)
        w = h * aspect;
    else
        h = w / aspect;
    const Vec2 c = b.center();
    region = {c.x - w / 2, c.y - h / 2, w, h};
    return true;
}

PixelImage Engine::renderObject(const Object& object, int width, int height) {
    Rect region;
    // The size tests come before the division, so a height of 0 never reaches it. A missing
    // picture maker or nothing visible also gives an empty image.
    if (!pictureMaker_ || width < 1 || height < 1 ||
        !drawObject(object, objectList_, region, static_cast<float>(width) / static_cast<float>(height)))
        return {};
    return pictureMaker_->render(objectList_, region, width, height);
}

Engine::Engine() : scenes_(*this), routines_(time_), input_(*this) {
    // The kept scene exists for as long as the engine runs; the frame phases use it without a null
    // check.
    scenes_.kept_ = std::make_unique<Scene>(*this, "Kept");
    ads_ = std::make_unique<LocalAdNetwork>(*this);
}

Engine::~Engine() {
    // Done in the body so that the onDestroy hooks still find the engine's other members alive.
    // The active scene goes before the kept one.
    if (scenes_.active_) teardown(std::move(scenes_.active_));
    teardown(std::move(scenes_.kept_));
    routines_.cancelAll();
}

void Engine::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    opener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
    // services_ holds a bare pointer, so it has to follow each replacement or it would point at
    // the freed opener.
    services_.opener = opener_.get();
}

void Engine::setAlbum(std::unique_ptr<AlbumStore> album) {
    album_ = std::move(album);
}

void Engine::setAds(std::unique_ptr<AdNetwork> network) {
    // Null brings back the local network, as frame pumps ads_ without checking it.
    ads_ = network ? std::move(network) : std::make_unique<LocalAdNetwork>(*this);
}

bool Engine::startScene(std::string_view name) {
    // loadNow uses the builder it looks up without testing for a miss, so an unknown name has to
    // stop here.
    if (!scenes_.isRegistered(name)) {
        Log::error("no scene is named \"" + std::string(name) + "\"");
        return false;
    }
    loadNow(std::string(name));
    return true;
}

std::shared_ptr<const PixelImage> Engine::picturePixels(TextureId texture) {
    // A texture that failed once is remembered and not read again.
    if (!pictureReader_ || texture == 0 || unreadable_.contains(texture)) return nullptr;
    HeldPixels& held = pictures_[texture];
    held.asked = time_.frameCount;
    held.order = ++pixelAsks_;
    // Pixels that some caller still holds are shared again, and kept again, without a second read.
    if (auto pixels = held.shared.lock()) return held.kept = pixels;
    auto pixels = std::make_shared<const PixelImage>(pictureReader_(texture));
    if (pixels->empty()) {
        unreadable_.insert(texture);
        // The lookup above already made an entry, so a failed read has to remove it; held is
        // invalid from here on.
        pictures_.erase(texture);
        return nullptr;
    }
    held.kept = pixels;
    held.shared = pixels;
    // Above the cap, the least recently asked for are no longer kept (a caller may still hold
    // them), down to the one just read.
    for (;;) {
        // Each round adds up the kept bytes afresh and lets go of one picture. The one just read
        // is never a candidate, so it stays even when it exceeds the cap alone.
        size_t kept = 0;
        HeldPixels* oldest = nullptr;
        for (auto& [id, h] : pictures_) {
            if (!h.kept) continue;
            kept += h.kept->rgba.size();
            if (&h != &held && (!oldest || h.order < oldest->order)) oldest = &h;
        }
        if (kept <= pixelKeepBytes || !oldest) break;
        // Only the engine's own reference goes; the entry and its weak pointer remain, so a later
        // request can still find pixels in use elsewhere.
        oldest->kept.reset();
    }
    return pixels;
}

void Engine::releaseIdlePixels() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        HeldPixels& held = it->second;
        // Has to precede the erase test, since dropping the last reference is what makes the weak
        // pointer expire.
        if (held.kept && time_.frameCount - held.asked >= pixelIdleFrames) held.kept.reset();
        it = !held.kept && held.shared.expired() ? pictures_.erase(it) : std::next(it);
    }
}

void Engine::frame(double dt) {
    auto began = std::chrono::steady_clock::now();
    if (!(dt >= 0)) dt = 0; // also catches NaN
    // A long stall counts as one longest frame, so the game does not leap ahead or owe a burst of
    // physics steps.
    dt = std::min(dt, Time::maxFrame);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = paused_ ? 0 : dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += dt;
    ++time_.frameCount;
    audio_->advance(dt); // sound runs in real time, also while the game is paused

    if (album_) album_->settle(); // rows of pictures written since the last frame
    input_.dispatch();                                         // 1

    physicsClock_ += time_.deltaTime;                          // 2
    // What is left over carries into the next frame: if a step were 0.02, a frame of 0.05 would
    // run two and leave 0.01. The tolerance lets a sum that rounding left just short of a step
    // still count.
    while (physicsClock_ + 1e-9 >= fixedStep) {
        physicsClock_ -= fixedStep;
        // Walked by index, since a step may add another stepper and move the vector's storage.
        for (size_t i = 0; i < steppers_.size(); ++i) steppers_[i]->fixedStep(fixedStep);
    }

    // Before the updates, so a component waiting to start gets its first update in the same frame.
    runStarts();                                               // 3
    runUpdates(*scenes_.kept_);                                // 4
    if (scenes_.active_) runUpdates(*scenes_.active_);
    routines_.resumeDue();                                     // 5

    tweens_.advance(time_);                                    // 6
    for (size_t i = 0; i < advancers_.size(); ++i) {
        // The weak handle is empty once the owner is gone, and then the advancer pointer is not
        // touched. Hidden owners keep their entry but do not advance.
        Component* owner = advancers_[i].first.get();
        if (owner && owner->activeAndEnabled()) advancers_[i].second->advance(time_);
    }
    std::erase_if(advancers_, [](const auto& a) { return !a.first; });
    // After everything else that reports, before destruction and loads, so ad handlers act on
    // the frame like any other event, and an ad that came up is drawn in the frame it is shown.
    ads_->pump();

    // Objects are freed before a scene load and before drawing, so the list is built from what is
    // left.
    runDestruction();                                          // 7
    runSceneLoad();
    releaseIdlePixels();

    auto built = std::chrono::steady_clock::now();
    drawList_.clear();                                         // 8
    drawList_.scene = sceneLoads_;
    DrawBuilder builder(drawList_);
    walker().walk(scenes_, builder);
    // The two timings split at the end of the load phase; the time spent in present is in neither.
    frameTimes_.update = std::chrono::duration<double>(built - began).count();
    frameTimes_.drawList = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    if (present) present(drawList_);
}

// Draws the current state without moving time or running any phase.
void Engine::drawNow(DrawList& list) const {
    list.clear();
    list.scene = sceneLoads_;
    DrawBuilder builder(list);
    walker().walk(scenes_, builder);
}

// --- creation and the build batch

void Engine::objectCreated(Object&) {}

void Engine::componentAttached(Component& c) {
    Object& o = *c.object_;
    o.uiRoles_ |= c.uiRole();
    Scene& s = o.scene();
    // Remembering its slot lets a component leave the update order without a search. It is listed
    // at once but skipped until started and live.
    c.updateIndex_ = s.updateOrder_.size();
    s.updateOrder_.push_back(&c);
    // During a build awake has to wait, as the objects around this one may not exist yet; endBuild
    // catches up.
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    c.awoken_ = true;
    if (!o.silenced_) c.awake();
    refreshLive(c);
}

void Engine::endBuild() {
    // Builds nest, and only the outermost one wakes the batch.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> pending;
    // Taken out first, because an awake hook may spawn and so fill and flush a batch of its own.
    pending.swap(pendingAwake_);
    // Hierarchy order: sort by the chain of sibling indices from the root.
    auto key = [](const Component* c) {
        std::vector<int> k;
        for (const Object* o = c->object_; o; o = o->parent()) k.push_back(o->siblingIndex());
        std::reverse(k.begin(), k.end());
        return k;
    };
    std::vector<std::pair<std::vector<int>, Component*>> ordered;
    ordered.reserve(pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        auto k = key(pending[i]);
        k.push_back(static_cast<int>(i)); // components of one object keep their order
        ordered.emplace_back(std::move(k), pending[i]);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Enabling waits for a second pass, so the awake hooks of the whole batch have had their turn
    // before the first onEnable. Weak handles skip a component freed in between.
    std::vector<Weak<Component>> awoken;
    awoken.reserve(ordered.size());
    for (auto& [k, c] : ordered) {
        // Set even where the hook is skipped, because refreshLive enables only awoken components.
        c->awoken_ = true;
        awoken.emplace_back(c);
        if (!c->object_->silenced_ && !c->object_->destroyRequested()) c->awake();
    }
    for (auto& w : awoken)
        if (Component* c = w.get()) refreshLive(*c);
}

Object* Engine::spawn(const Prefab& prefab, Object* parent) {
    // With no parent the object joins the active scene. There is none while a load is between two
    // scenes, so it then lands in the kept one.
    Scene* scene = parent ? &parent->scene() : scenes_.active_.get();
    if (!scene) scene = scenes_.kept_.get();
    beginBuild();
    Object* root = prefab(*scene, parent);
    endBuild();
    return root;
}

void Engine::keepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->parent()) root = root->parent();
    // The whole tree moves with its root, and a tree that is already kept is left as it is.
    if (&root->scene() == scenes_.kept_.get()) return;
    Scene& from = root->scene();
    auto& roots = from.roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    moveToScene(*root, *scenes_.kept_);
    scenes_.kept_->roots_.push_back(root);
}

void Engine::moveToScene(Object& o, Scene& to) {
    Scene& from = o.scene();
    if (&from == &to) return;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        to.adopt(from.release(x));
        for (auto& c : x->components_) {
            // Nulled, not erased, so the other slots keep their indices while an update pass may
            // be under way; compact closes the gap later.
            from.updateOrder_[c->updateIndex_] = nullptr;
            from.updateOrderHasGaps_ = true;
            c->updateIndex_ = to.updateOrder_.size();
            to.updateOrder_.push_back(c.get());
        }
        for (Object* child : x->children_) stack.push_back(child);
    }
    o.setSceneRecursive(&to);
}

// --- enabling

void Engine::refreshLive(Component& c) {
    bool should = c.awoken_ && !c.destroyed_ && c.activeAndEnabled();
    if (should == c.live_) return;
    // Set before the hook, so a nested call from inside it sees the new state and does not repeat
    // it.
    c.live_ = should;
    if (should) {
        c.onEnable();
        // onEnable may have hidden the component again, hence the second look at live_. The queued
        // flag prevents a double entry when it is shown twice before starting.
        if (!c.started_ && !c.queuedForStart_ && c.live_) {
            c.queuedForStart_ = true;
            startQueue_.emplace_back(&c);
        }
    } else {
        c.onDisable();
    }
}

void Engine::shownChanged(Object& o, bool shown) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Hiding ends a component's routines for good, before its onDisable; showing it again does
        // not resume them.
        if (!shown) routines_.cancelOwnedBy(c);
        refreshLive(c);
    }
}

// The bare advancer pointer is used for as long as the owner exists, so it must not die before its
// owner.
void Engine::addAdvancer(Component& owner, FrameAdvancer& advancer) { advancers_.emplace_back(&owner, &advancer); }

void Engine::addFixedStepper(FixedStepper* stepper) { steppers_.push_back(stepper); }

void Engine::removeFixedStepper(FixedStepper* stepper) { std::erase(steppers_, stepper); }

PhysicsWorld& Engine::physics() {
    // Made on first use, so a game that never asks for physics has no world to step.
    if (!physics_) {
        physics_ = std::make_unique<PhysicsWorld>(*this);
        addFixedStepper(physics_.get());
    }
    return *physics_;
}

// --- phases

void Engine::runStarts() {
    // Components shown while this runs start in this same frame; kept objects start first.
    while (!startQueue_.empty()) {
        startBatch_.clear();
        // Starts may queue further components; these gather in the emptied queue and form the next
        // round.
        startBatch_.swap(startQueue_);
        Scene* kept = scenes_.kept_.get();
        // Stable, so within the kept and the other group the queue order holds.
        std::stable_partition(startBatch_.begin(), startBatch_.end(), [kept](const Weak<Component>& w) {
            Component* c = w.get();
            return c && &c->object().scene() == kept;
        });
        for (auto& w : startBatch_) {
            Component* c = w.get();
            if (!c) continue;
            // Cleared before the test below, so a component hidden while it waited can be queued
            // again when it is next shown.
            c->queuedForStart_ = false;
            if (c->started_ || !c->live_ || !c->activeAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void Engine::runUpdates(Scene& scene) {
    // The count is fixed up front: components attached during the pass wait for a later frame.
    // Indexing survives the growth, and slots emptied midway read as null.
    const size_t count = scene.updateOrder_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = scene.updateOrder_[i];
        if (c && c->started_ && c->live_ && c->activeAndEnabled()) c->update();
    }
}

void Engine::requestDestroy(Object& o) {
    // Asking twice queues the object once.
    if (o.destroyRequested_) return;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        // The mark covers the whole subtree but only its top is queued, as freeing that frees the
        // rest. Routines stop now, not at the end of the frame.
        x->destroyRequested_ = true;
        for (auto& c : x->components_) routines_.cancelOwnedBy(*c);
        for (Object* child : x->children_) stack.push_back(child);
    }
    pendingDestroy_.emplace_back(&o);
}

// Runs the farewell hooks and frees nothing. A component that was never awoken, or whose object is
// silenced, gets no onDestroy.
void Engine::finishObject(Object& o, bool runDisable) {
    // onDisable for the whole subtree first, then onDestroy, as a teardown of that subtree.
    if (runDisable) {
        for (auto& c : o.components_)
            if (c->live_) {
                c->live_ = false;
                if (!o.silenced_) c->onDisable();
            }
    }
    for (auto& c : o.components_) {
        routines_.cancelOwnedBy(*c);
        if (c->awoken_ && !c->destroyed_ && !o.silenced_) {
            // Set before the hook, so a second pass over the same object cannot run it again.
            c->destroyed_ = true;
            c->onDestroy();
        }
        c->destroyed_ = true;
    }
}

void Engine::freeObject(Object& o) {
    while (!o.children_.empty()) freeObject(*o.children_.back());
    // The loop above ends because each child takes itself out of its parent's list on the way.
    Scene& s = o.scene();
    auto& list = o.parent_ ? o.parent_->children_ : s.roots_;
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
    for (auto& c : o.components_) {
        s.updateOrder_[c->updateIndex_] = nullptr;
        s.updateOrderHasGaps_ = true;
    }
    std::unique_ptr<Object> owned = s.release(&o);
    // owned goes out of scope here: the object and its components are freed.
}

void Engine::runDestruction() {
    while (!pendingDestroy_.empty()) {
        destroyBatch_.clear();
        // Hooks may ask for more destruction; that lands in the emptied list and is handled in
        // this same call.
        destroyBatch_.swap(pendingDestroy_);
        for (auto& w : destroyBatch_) {
            Object* o = w.get();
            if (!o) continue;
            std::vector<Object*> subtree;
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* x = stack.back();
                stack.pop_back();
                subtree.push_back(x);
                // Pushed in reverse so that the stack hands siblings back in their own order, each
                // followed by its descendants.
                for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it) stack.push_back(*it);
            }
            for (Object* x : subtree) finishObject(*x, true);
            // Looked up again, as the hooks just run may have freed the object already.
            if (Object* still = w.get()) freeObject(*still);
        }
    }
    if (scenes_.active_) compact(*scenes_.active_);
    compact(*scenes_.kept_);
}

void Engine::compact(Scene& s) {
    if (!s.updateOrderHasGaps_) return;
    s.updateOrderHasGaps_ = false;
    size_t out = 0;
    // Turns [A, null, B] into [A, B] and B's index from 2 into 1. The stored index must follow,
    // since removal trusts it.
    for (Component* c : s.updateOrder_)
        if (c) {
            c->updateIndex_ = out;
            s.updateOrder_[out++] = c;
        }
    s.updateOrder_.resize(out);
}

void Engine::runSceneLoad() {
    if (scenes_.pending_.empty()) return;
    // Taken and cleared before loading, so a scene asked for by a hook during the load stays
    // pending for the next frame.
    std::string name = std::move(scenes_.pending_);
    scenes_.pending_.clear();
    loadNow(name);
}

void Engine::teardown(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Routines end and onDestroy runs for everything, in hierarchy order; no onDisable.
    std::vector<Object*> order;
    // Listed before the first hook runs, so the walk itself is over by the time hooks can alter
    // the tree.
    scene->visit([&](Object& o) { order.push_back(&o); return true; }, true);
    for (Object* o : order) finishObject(*o, false);
    scene.reset();
}

void Engine::loadNow(const std::string& name) {
    ++sceneLoads_;
    input_.reset();
    // The move empties active_ first, so hooks run by the teardown already see no active scene.
    teardown(std::move(scenes_.active_));
    runDestruction(); // objects a teardown hook asked to destroy
    // Kept objects hear of the change before the next scene is built.
    for (size_t i = 0; i < scenes_.kept_->updateOrder_.size(); ++i)
        if (Component* c = scenes_.kept_->updateOrder_[i]; c && c->live_ && c->activeAndEnabled()) c->onSceneChange();
    auto it = std::find_if(scenes_.builders_.begin(), scenes_.builders_.end(),
                           [&](const auto& p) { return p.first == name; });
    scenes_.active_ = std::make_unique<Scene>(*this, name);
    // One batch round the builder, so no awake runs before the whole scene stands.
    beginBuild();
    it->second(*scenes_.active_);
    endBuild();
}

} // namespace pp
