#pragma once
// Weak handles to things that can be destroyed while others still refer to them (flying coins,
// placed decorations, a handed-over pouch). A handle is a slot index plus the generation the slot
// had when the handle was taken; the generation advances when the slot is released, so a stale
// handle can tell it is stale at the cost of one comparison. Slots are reused.
#include "platform/assert.h"

#include <cstdint>
#include <vector>

namespace pp {

class HandleTable {
public:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };

    // Claims a slot for target; returns its index.
    static uint32_t claim(void* target);
    // Releases the slot: every handle to it now reads as gone.
    static void release(uint32_t index);
    static const Slot& slot(uint32_t index) { return slots()[index]; }

private:
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

// Base of everything a weak handle can point at (objects and components).
class Identity {
public:
    Identity() : slot_(HandleTable::claim(this)), generation_(HandleTable::slot(slot_).generation) {}
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

protected:
    ~Identity() { HandleTable::release(slot_); }

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            const Identity& id = *target;
            slot_ = id.handleSlot();
            generation_ = id.handleGeneration();
        }
    }
    // The target, or null once it has been destroyed.
    T* get() const {
        if (!ptr_) return nullptr;
        return HandleTable::slot(slot_).generation == generation_ ? ptr_ : nullptr;
    }
    // Dereferencing is a promise that the target lives: a debug build stops here when it is gone.
    T* operator->() const {
        T* target = get();
        PP_ASSERT(target, "weak handle dereferenced after its target was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace pp
