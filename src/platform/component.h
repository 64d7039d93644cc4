#pragma once
// Behaviour on an object. Hooks run on the frame loop:
//   awake      once, when the object is created (hidden objects too)
//   onEnable   each time it becomes active and enabled
//   start      once, before its first update
//   update     every frame while active and enabled
//   onDisable  each time it stops being active and enabled
//   onDestroy  once, when it is destroyed (a scene teardown runs only this)
//   onSceneChange  kept objects only: between one scene's teardown and the next one's build
// Pointer and trigger handlers are separate interfaces (input.h, trigger_handler.h) a component
// also derives from.
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace pp {

class Engine;
class Prefs;
class Random;
class SceneManager;
struct Time;
class Tweens;

class Component : public Identity {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Engine& engine() const { return object_->engine(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool activeAndEnabled() const { return enabled_ && object_->shownInHierarchy() && !object_->silenced_; }
    // True from the start of its onDestroy on.
    bool destroyed() const { return destroyed_; }

    // Starts a routine owned by this component. It runs at once up to its first wait, and ends
    // when the object is hidden or destroyed.
    void startRoutine(Routine routine);
    // Ends every routine this component started.
    void stopRoutines();
    int runningRoutines() const;

    // Shortcuts to the engine's services.
    const Time& time() const;
    SceneManager& scenes() const;
    Tweens& tweens() const;
    Prefs& prefs() const;
    Random& random() const;

    template <class T> T* get() const { return object_->get<T>(); }

    // What the drawing walk needs to know without a cast.
    enum UiRole : uint8_t { RoleGraphic = 1, RoleCanvas = 2, RoleGroup = 4, RoleMask = 8 };
    uint8_t uiRole() const { return uiRole_; }

protected:
    uint8_t uiRole_ = 0;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // For components kept across loads: the old scene is gone and the next one is about to be built.
    virtual void onSceneChange() {}

private:
    friend class Object;
    friend class Engine;
    friend class Scene;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // onEnable ran without a matching onDisable
    bool started_ = false;
    bool queuedForStart_ = false;
    bool destroyed_ = false;           // onDestroy ran
    RoutineState* routines_ = nullptr; // intrusive list of the routines it owns
    size_t updateIndex_ = 0;           // place in its scene's update order
};

} // namespace pp

#include "platform/object_inl.h"
