/*
 * Scene owns its objects through objects_, while searches walk the tree from the plain pointers in
 * roots_. SceneManager keeps the builders by name and looks things up in the active scene before
 * the kept one. Loading only notes the wanted name in pending_; no scene is built or replaced
 * here.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace pp {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Children are freed with the storage; nothing here runs hooks (the engine did that).
    roots_.clear();
    objects_.clear();
}

Object* Scene::make(std::string name, Object* parent, bool ui) {
    auto owned = std::make_unique<Object>(*this, std::move(name), ui);
    Object* o = owned.get();
    objects_.push_back(std::move(owned));
    roots_.push_back(o);
    if (parent) o->setParent(parent, false);
    // The engine is told last, when the object is already stored and has its parent.
    engine_.objectCreated(*o);
    return o;
}

Object* Scene::create(std::string name, Object* parent) { return make(std::move(name), parent, false); }
Object* Scene::createUi(std::string name, Object* parent) { return make(std::move(name), parent, true); }

// Moves ownership only, as release does; roots_ is not touched by either.
void Scene::adopt(std::unique_ptr<Object> o) { objects_.push_back(std::move(o)); }

// Gives up ownership, or returns null when this scene does not own the object. The last entry
// fills the gap, so releasing B from A, B, C, D leaves A, D, C: objects_ keeps no creation order.
std::unique_ptr<Object> Scene::release(Object* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    return owned;
}

namespace {
// Visits a parent before its children. False from fn ends the entire walk, whereas a hidden object
// only skips its own subtree and lets its siblings be visited.
bool visitTree(Object& o, const std::function<bool(Object&)>& fn, bool includeHidden) {
    if (!includeHidden && !o.shownInHierarchy()) return true;
    if (!fn(o)) return false;
    for (size_t i = 0; i < o.children().size(); ++i)
        if (!visitTree(*o.children()[i], fn, includeHidden)) return false;
    return true;
}

// An object waiting to be destroyed no longer answers to its name, so a replacement can be found
// at once.
bool nameMatches(const Object& o, std::string_view name) { return o.name == name && !o.destroyRequested(); }
} // namespace

bool Scene::visit(const std::function<bool(Object&)>& fn, bool includeHidden) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!visitTree(*roots_[i], fn, includeHidden)) return false;
    return true;
}

Object* Scene::find(std::string_view name, bool includeHidden) const {
    Object* found = nullptr;
    visit(
        [&](Object& o) {
            if (nameMatches(o, name)) found = &o;
            // The first match in tree order wins: a child of the first root comes before a second
            // root of the same name.
            return found == nullptr;
        },
        includeHidden);
    return found;
}

Object* Scene::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    // "/Menu/Panel/Ok" gives the head "Menu" and leaves "Panel/Ok" for child. If that fails, later
    // roots named "Menu" are tried as well.
    std::string_view head = path.substr(0, slash);
    for (Object* root : roots_) {
        if (!nameMatches(*root, head)) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* o = root->child(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void SceneManager::registerScene(std::string name, Builder builder) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            // Replacing the builder keeps names unique.
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::isRegistered(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](const auto& p) { return p.first == name; });
}

void SceneManager::load(std::string_view name) {
    if (!isRegistered(name)) {
        Log::error("no scene is named \"" + std::string(name) + "\"; staying in \"" + activeName() + "\"");
        return;
    }
    // The last valid request wins; an unknown name returns earlier and leaves a pending one in
    // place.
    pending_ = std::string(name);
}

const std::string& SceneManager::activeName() const {
    // Static, so the returned reference stays valid when no scene is active.
    static const std::string none;
    return active_ ? active_->name() : none;
}

Object* SceneManager::find(std::string_view name, bool includeHidden) const {
    if (active_)
        if (Object* o = active_->find(name, includeHidden)) return o;
    return kept_->find(name, includeHidden);
}

Object* SceneManager::findPath(std::string_view path) const {
    if (active_)
        if (Object* o = active_->findPath(path)) return o;
    return kept_->findPath(path);
}

} // namespace pp
