/*
 * Writes the error line for a failed look-up: text, space, index.
 */
#include "platform/entry.h"

namespace pp::detail {

void logMissingEntry(std::string_view what, long long index) {
    Log::error(std::string(what) + " " + std::to_string(index));
}

} // namespace pp::detail
