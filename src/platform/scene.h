#pragma once
// A scene owns its objects. Scenes are registered by name with a builder and loaded through the
// SceneManager; a load takes effect at the end of the frame. Objects kept across loads live in a
// scene of their own that is never torn down.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace pp {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // A plain object, and a user-interface object (with a rect).
    Object* create(std::string name, Object* parent = nullptr);
    Object* createUi(std::string name, Object* parent = nullptr);

    const std::vector<Object*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // First object with this name, in hierarchy order.
    Object* find(std::string_view name, bool includeHidden = false) const;
    // An object by its path from a root: "Canvas/Home/Play".
    Object* findPath(std::string_view path) const;
    template <class T> T* findOfType(bool includeHidden = false) const;
    template <class T> void findAllOfType(std::vector<T*>& out, bool includeHidden = false) const;
    // Visits every object in hierarchy order; return false from fn to stop.
    bool visit(const std::function<bool(Object&)>& fn, bool includeHidden = true) const;

private:
    friend class Object;
    friend class Engine;
    Object* make(std::string name, Object* parent, bool ui);
    void adopt(std::unique_ptr<Object> o);
    std::unique_ptr<Object> release(Object* o);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> updateOrder_; // every component, in order of attachment
    bool updateOrderHasGaps_ = false;
};

template <class T> T* Scene::findOfType(bool includeHidden) const {
    T* found = nullptr;
    visit(
        [&](Object& o) {
            if (!includeHidden && !o.shownInHierarchy()) return true;
            found = o.get<T>();
            return found == nullptr;
        },
        true);
    return found;
}

template <class T> void Scene::findAllOfType(std::vector<T*>& out, bool includeHidden) const {
    visit(
        [&](Object& o) {
            if (includeHidden || o.shownInHierarchy()) o.getAll<T>(out);
            return true;
        },
        true);
}

// The scene registry, the active scene and pending loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(std::string name, Builder builder);
    bool isRegistered(std::string_view name) const;
    // Asks for a load at the end of this frame. The last request of a frame wins. An unknown name
    // is logged as an error naming it, and the current scene stays.
    void load(std::string_view name);
    bool loadPending() const { return !pending_.empty(); }
    const std::string& pendingName() const { return pending_; }

    Scene* active() const { return active_.get(); }
    const std::string& activeName() const;
    Scene& kept() const { return *kept_; }

    // Finding across the active scene, then the kept objects.
    Object* find(std::string_view name, bool includeHidden = false) const;
    Object* findPath(std::string_view path) const;
    template <class T> T* findOfType(bool includeHidden = false) const {
        if (active_)
            if (T* t = active_->findOfType<T>(includeHidden)) return t;
        return kept_->findOfType<T>(includeHidden);
    }

private:
    friend class Engine;
    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::string pending_;
};

} // namespace pp
