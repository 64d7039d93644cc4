#pragma once
// Bounds-checked look-up in a list that content fills and code indexes by number (panels, popups,
// sounds, pictures). A miss is a content fault, not a reason to crash: it is logged as one line
// ("<what> <i>", so what reads "the main menu has no panel") and the caller skips its step.
//
//   if (Object* panel = entry(AllMainMenu, i, "the main menu has no panel")) panel->setShown(true);
//   if (const AudioClip* clip = entry(SoundClips, i, "no sound effect has index")) play(*clip);
//
// A list of pointers gives the pointer itself, and a null entry counts as a miss; a list of values
// gives a pointer to the entry.
#include "platform/log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace pp {

namespace detail {
void logMissingEntry(std::string_view what, long long index);
}

template <class List> auto entry(List& list, long long i, std::string_view what) {
    using Value = std::remove_reference_t<decltype(list[0])>;
    const bool inRange = i >= 0 && static_cast<unsigned long long>(i) < std::size(list);
    if constexpr (std::is_pointer_v<std::remove_cv_t<Value>>) {
        std::remove_cv_t<Value> found = inRange ? list[static_cast<size_t>(i)] : nullptr;
        if (!found) detail::logMissingEntry(what, i);
        return found;
    } else {
        if (!inRange) {
            detail::logMissingEntry(what, i);
            return static_cast<Value*>(nullptr);
        }
        return &list[static_cast<size_t>(i)];
    }
}

} // namespace pp
