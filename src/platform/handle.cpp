/*
 * Keeps the slot table behind weak handles: released indices are reused last in, first out, and
 * the table grows only when none is free.
 */
#include "platform/handle.h"

namespace pp {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s;
    return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

uint32_t HandleTable::claim(void* target) {
    auto& s = slots();
    auto& f = freeList();
    if (!f.empty()) {
        uint32_t index = f.back();
        f.pop_back();
        s[index].target = target;
        return index;
    }
    s.push_back({target, 1});
    return static_cast<uint32_t>(s.size() - 1);
}

void HandleTable::release(uint32_t index) {
    Slot& slot = slots()[index];
    slot.target = nullptr;
    // Advanced at release, so old handles read as gone even before the slot is reused.
    ++slot.generation;
    freeList().push_back(index);
}

} // namespace pp
