/*
 * Converts the note and chord text of recipes into MIDI numbers, and MIDI numbers into
 * frequencies. A chord is a root note plus a quality, looked up as semitone offsets from that
 * root. Text that does not parse gives an empty result rather than an exception, so callers have
 * to check for it.
 */
#include "sfx/notes.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace pp::sfx {

std::optional<int> parseNote(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    static constexpr std::array<int, 7> kLetterSemitone{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = text[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitone[static_cast<std::size_t>(letter - 'A')];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        // Accidentals may leave the octave: Cb4 becomes 59 and B#4 becomes 72.
        --semitone;
        ++i;
    }
    if (i >= text.size()) return std::nullopt;
    int octave = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, octave);
    // The number must reach the end of the text, so C4x fails. from_chars accepts a minus sign,
    // which is why C-1 needs the range check.
    if (error != std::errc() || end != last || octave < 0 || octave > 9) return std::nullopt;
    return (octave + 1) * 12 + semitone;
}

std::vector<int> parseChord(std::string_view text) {
    const std::size_t colon = text.find(':');
    const auto root = parseNote(text.substr(0, colon));
    if (!root) return {};
    if (colon == std::string_view::npos) return {*root};
    static const std::array<std::pair<std::string_view, std::vector<int>>, 15> kQualities{{
        {"maj", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"add9", {0, 4, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
    }};
    const std::string_view quality = text.substr(colon + 1);
    for (const auto& [name, intervals] : kQualities) {
        if (name != quality) continue;
        std::vector<int> notes;
        // C4:maj7 gives 60, 64, 67, 71.
        for (int interval : intervals)
            notes.push_back(*root + interval);
        return notes;
    }
    return {};
}

// Twelve semitones double the frequency, and fractions work too: 60 gives about 261.6 Hz.
double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

} // namespace pp::sfx
