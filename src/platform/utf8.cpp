/*
 * Measures, counts, decodes and cuts UTF-8 text. utf8SequenceLength holds all the validation;
 * counting and cutting step by its result and take one byte where it returns 0, so the two agree
 * on what one character is. utf8Decode rejects only the empty view, so its input must already have
 * been measured.
 */
#include "platform/utf8.h"

namespace pp {

size_t utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (i >= s.size()) return 0;
    unsigned char c = byte(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Checked before the continuation bytes are read, so the reads below stay inside s.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // C0 and C1 could only lead to values below 0x80, which fit in one byte.
    if (n == 2 && c < 0xC2) return 0;                                         // overlong
    if (n == 3 && c == 0xE0 && byte(i + 1) < 0xA0) return 0;                  // overlong
    if (n == 3 && c == 0xED && byte(i + 1) >= 0xA0) return 0;                 // surrogate
    if (n == 4 && c == 0xF0 && byte(i + 1) < 0x90) return 0;                  // overlong
    if (n == 4 && (c > 0xF4 || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0; // past U+10FFFF
    return n;
}

size_t utf8CodePoints(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8SequenceLength(s, i);
        // Moving at least one byte keeps the loop from stalling on invalid input: 61 FF 62 counts
        // as 3.
        i += n ? n : 1;
        ++count;
    }
    return count;
}

char32_t utf8Decode(std::string_view cp) {
    if (cp.empty()) return 0;
    auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(cp[k])); };
    switch (cp.size()) {
    case 1:
        return byte(0);
    case 2:
        // For C3 A9 this is 0x03 << 6 | 0x29, which gives 0xE9.
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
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
