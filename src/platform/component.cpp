/*
 * Connects a component to its engine: changes of the enabled switch, routines it owns, and
 * shortcuts to services.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace pp {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Runs after enabled_ has changed, because activeAndEnabled() reads that field.
    engine().refreshLive(*this);
}

void Component::startRoutine(Routine routine) {
    // The component's own enabled switch is not tested, so a disabled component on a shown object
    // can still start routines. A refused routine is dropped, not kept for later.
    if (!object_->shownInHierarchy() || object_->destroyRequested() || destroyed_) {
        Log::warning("a routine of \"" + object_->name + "\" was not started: the object is hidden or destroyed");
        return;
    }
    engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutines() { engine().routines().cancelOwnedBy(*this); }

int Component::runningRoutines() const { return engine().routines().countOwnedBy(*this); }

const Time& Component::time() const { return engine().time(); }
SceneManager& Component::scenes() const { return engine().scenes(); }
Tweens& Component::tweens() const { return engine().tweens(); }
Prefs& Component::prefs() const { return engine().prefs(); }
Random& Component::random() const { return engine().random(); }

} // namespace pp
