#include "platform/utf8.h"

namespace pp {

size_t utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                                         // overlong
    if (n == 3 && c == 0xE0 && byte(i + 1) < 0xA0) return 0;                  // overlong
    if (n == 3 && c == 0xED && byte(i + 1) >= 0xA0) return 0;                 // surrogate
    if (n == 4 && c == 0xF0 && byte(i + 1) < 0x90) return 0;                  // overlong
    if (n == 4 && (c > 0xF4 || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0; // past U+10FFFF
    return n;
}

size_t utf8CodePoints(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        size_t n = utf8SequenceLength(s, i);
        i += n ? n : 1;
    }
    return count;
}

std::string_view utf8Prefix(std::string_view s, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) {
        size_t length = utf8SequenceLength(s, i);
        i += length ? length : 1;
    }
    return s.substr(0, i);
}

} // namespace pp
