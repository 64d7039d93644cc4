#include "app/run_limits.h"

#include <charconv>

namespace pp {

const char* const runSecondsWanted = "a number of seconds from 0 to 1000000";

bool readRunSeconds(std::string_view text, double& out) {
    double s = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    // The comparisons are false for NaN, so it is refused with the rest.
    if (ec != std::errc{} || end != text.data() + text.size() || !(s >= 0 && s <= maxRunSeconds))
        return false;
    out = s;
    return true;
}

} // namespace pp
