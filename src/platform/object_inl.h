/*
 * Adds components to an object and finds them again with dynamic_cast, so asking for a base class
 * also matches derived ones. Lookups go in list order and pass over components marked destroyed.
 */
#pragma once
// Template members of Object (included by component.h, once Component is complete).
#include <type_traits>


namespace pp {

template <class T, class... Args> T* Object::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "add<T>: T must be a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attachComponent(std::move(owned));
    return raw;
}

template <class T> T* Object::get() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Depth first, with the object itself before its children. The shown test repeats at each level,
// so a hidden child cuts off its whole branch.
template <class T> T* Object::getInChildren(bool includeHidden) const {
    if (!includeHidden && !shownInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Object* c : children_)
        if (T* t = c->getInChildren<T>(includeHidden)) return t;
    return nullptr;
}

template <class T> T* Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

// Appends to out without clearing it, so results of several calls can be gathered.
template <class T> void Object::getAll(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

} // namespace pp
