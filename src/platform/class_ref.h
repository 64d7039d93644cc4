#pragma once
// A class-wide reference (`GameManager::Instance`): the one live component of its kind, reachable
// from anywhere in the game. It is a weak handle, so it reads null as soon as its component's
// onDestroy has begun or the component is gone; nothing needs to clear it by hand.
//
//   class GameManager : public Component {
//   public:
//       static inline ClassRef<GameManager> Instance;
//   protected:
//       void awake() override { setInstance(Instance, this); }
//   };
//   if (GameManager::Instance) GameManager::Instance->Done = true;
//
// Every reference registers itself, so clearClassRefs() empties them all at once (tests use it
// between cases). Kept objects use claimSingleInstance (single_instance.h) instead of setInstance.
#include "platform/assert.h"
#include "platform/component.h"
#include "platform/handle.h"

namespace pp {

class ClassRefBase {
public:
    ClassRefBase(const ClassRefBase&) = delete;
    ClassRefBase& operator=(const ClassRefBase&) = delete;
    void clear() { target_.reset(); }
    // Whether c is the component it was set to, also while c is being destroyed (an onDestroy that
    // undoes what only the registered instance set up asks this).
    bool refersTo(const Component* c) const { return c && target_.get() == c; }

protected:
    ClassRefBase();
    ~ClassRefBase();
    Component* live() const {
        Component* target = target_.get();
        return target && !target->destroyed() ? target : nullptr;
    }
    Weak<Component> target_;

private:
    friend void clearClassRefs();
    ClassRefBase* next_ = nullptr;
};

template <class T> class ClassRef : public ClassRefBase {
public:
    ClassRef() = default;

    // The component, or null when none is set or it is being destroyed.
    T* get() const { return static_cast<T*>(live()); }
    operator T*() const { return get(); }
    // Use through -> is a promise that it is set: a debug build stops here when it is not.
    T* operator->() const {
        T* target = get();
        PP_ASSERT(target, "class-wide reference used before it is set");
        return target;
    }
    void set(T* target) { target_.reset(target); }
};

// Empties every class-wide reference of the program.
void clearClassRefs();

// Makes self the reference's component (call from awake: set at creation, cleared at destroy).
template <class T> void setInstance(ClassRef<T>& ref, T* self) {
    ref.set(self);
}

} // namespace pp
