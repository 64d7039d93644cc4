#pragma once
// UTF-8 texts counted and cut by code point. A byte that starts no valid sequence (overlong,
// surrogate, past U+10FFFF, cut short) counts as one code point of its own, so a damaged text is
// still counted and cut at a byte boundary.
//
//   utf8CodePoints("Zoë")    -> 3
//   utf8Prefix("Zoë 🎀", 3) -> "Zoë"
#include <cstddef>
#include <string_view>

namespace pp {

// The length of the valid sequence starting at s[i], or 0 when none starts there.
size_t utf8SequenceLength(std::string_view s, size_t i);
size_t utf8CodePoints(std::string_view s);
// The longest start of s of at most n code points; a sequence is never split.
std::string_view utf8Prefix(std::string_view s, size_t n);

} // namespace pp
