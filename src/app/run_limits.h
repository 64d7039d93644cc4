#pragma once
// How long a run or a scripted wait may last. Beyond these a count of frames no longer fits the
// frame counter, and no run needs that long: such a number is a slip, refused with the option or
// the line named, never wrapped round to a run of nothing.
#include <string_view>

namespace pp {

inline constexpr double maxRunSeconds = 1e6;      // about 11.6 days
inline constexpr long maxRunFrames = 2147483647L; // 2^31 - 1
inline constexpr long maxMonkeyEvents = 1000000000L;

// Reads a number of seconds from 0 to maxRunSeconds; false for anything else (not a number, NaN,
// infinite, negative or too long).
bool readRunSeconds(std::string_view text, double& out);

// How messages name what readRunSeconds takes: "a number of seconds from 0 to 1000000".
extern const char* const runSecondsWanted;

} // namespace pp
