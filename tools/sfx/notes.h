#pragma once
// Note names (C4, F#5, Bb3) and chord names (C4:maj7) as used in recipes. C4 is MIDI 60, A4 440 Hz.
#include <optional>
#include <string_view>
#include <vector>

namespace pp::sfx {

// The MIDI number of a note name with its octave, or nothing when the text is not one.
std::optional<int> parseNote(std::string_view text);

// The notes of "ROOT" or "ROOT:QUALITY" (maj, m, dim, aug, sus2, sus4, 6, m6, 7, maj7, m7, add9,
// 9, maj9, m9), root first. Empty when the text is not a note or chord.
std::vector<int> parseChord(std::string_view text);

double midiToHz(double midi);

} // namespace pp::sfx
