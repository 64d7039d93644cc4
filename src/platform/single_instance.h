#pragma once
// The single-instance rule for objects that live across scenes: the first one registers in its
// class-wide reference and is kept across scene loads; a later one destroys itself and gets no
// further hooks (not even onDestroy), so it can never clear or replace the first one's state.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace pp {

// Stops every hook of an object and its subtree from now on.
void silenceObject(Object& o);

// Call from awake (registers at creation) or start (at the first active frame). Returns true when
// self is now the instance. The reference clears itself when the survivor is destroyed.
template <class T> bool claimSingleInstance(ClassRef<T>& instance, T* self) {
    if (instance && instance != self) {
        Object& o = self->object();
        o.destroy();
        silenceObject(o);
        return false;
    }
    instance.set(self);
    self->engine().keepAcrossLoads(self->object());
    return true;
}

} // namespace pp
