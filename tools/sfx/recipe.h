#pragma once
// The parsed form of a sound recipe: what to synthesise, with no audio in it yet.
// tools/sfx/README.md describes the text format these structures come from.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pp::sfx {

inline constexpr int kSampleRate = 44100;

// A recipe that cannot be rendered. Carries the file and line so the author can find the fault;
// what() reads "file:line: message".
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string file, int line, const std::string& message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_ = 0;
    std::string message_;
};

enum class Curve { Linear, Exponential };

// A value that may glide from one number to another. Without an explicit duration the glide lasts
// as long as the voice's gate (or a whole loop, for a layer that sounds through a loop).
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double over = -1.0; // seconds; negative means "the default span"
    Curve curve = Curve::Linear;
    bool sweeping = false;

    static Sweep constant(double value) { return Sweep{value, value}; }
    double at(double t, double defaultSpan) const;
};

// Attack is linear; decay and release fall along a cubic so they end with zero slope (no click).
struct Envelope {
    double attack = 0.002;
    double hold = 0.0;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;

    // Level at time t after the start for a gate held `gate` seconds.
    double level(double t, double gate) const;
    double heldLevel(double t) const; // level while the gate is still held
};

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pink };

// How loud a sound should be, by what it means: a tap, a deed, a steady machine, a reward, music.
enum class Tier { Ui, Action, Loop, Reward, Music };

enum class FilterType { Lowpass, Highpass, Bandpass, Lowpass1, Highpass1 };

struct FilterSettings {
    FilterType type = FilterType::Lowpass;
    Sweep cutoff = Sweep::constant(1000.0);
    double q = 0.7071; // biquads only; 0.707 is the flattest response
};

// A low-frequency oscillator: vibrato in semitones, tremolo as a 0..1 depth of amplitude.
struct Lfo {
    double rate = 0.0;
    double depth = 0.0;
    double delay = 0.0; // vibrato only: seconds before it fades in
    bool enabled() const { return rate > 0.0 && depth > 0.0; }
};

// Phase modulation by a sine at `ratio` times the voice's frequency.
struct Fm {
    bool enabled = false;
    double ratio = 1.0;
    Sweep index = Sweep::constant(0.0);
};

// Random variation per triggered event, so repeats do not sound mechanical.
struct Jitter {
    double time = 0.0;  // +- seconds
    double pitch = 0.0; // +- semitones
    double gain = 0.0;  // up to this many dB quieter
};

struct Echo {
    bool enabled = false;
    double delay = 0.25;
    double feedback = 0.3;
    double mix = 0.35;
};

struct Reverb {
    bool enabled = false;
    double mix = 0.2;
    double size = 0.5;
    double damp = 0.5;
};

// Processing applied to a whole bus (a layer of a sound, a track, or the final mix).
struct BusEffects {
    std::vector<FilterSettings> filters;
    Echo echo;
    Reverb reverb;
    bool any() const { return !filters.empty() || echo.enabled || reverb.enabled; }
};

// One oscillator or noise source with its envelope and per-voice filters.
struct Layer {
    int line = 0;
    Wave wave = Wave::Sine;
    double duty = 0.5;                // square only
    std::optional<Sweep> freq;        // absolute Hz; without it the note's frequency is used
    std::vector<double> pick;         // Hz; one is chosen at random per event
    Sweep pitch = Sweep::constant(0); // semitones added to the frequency
    Envelope env;
    std::optional<double> length; // seconds the gate is held; overrides a note's length
    double start = 0.0;
    int repeat = 1;
    double every = 0.0;
    double repeatFade = 0.0; // dB quieter at the last repeat than at the first
    Jitter jitter;
    Lfo vibrato;
    Lfo tremolo;
    Fm fm;
    int unison = 1;
    double detune = 0.0; // cents between the outermost unison voices
    std::vector<FilterSettings> filters;
    double gain = 0.0;    // dB
    double pan = 0.0;     // -1 left .. 1 right
    BusEffects effects;   // top-level layers only
    bool touched = false; // the parser saw a property for it
};

// A playable sound made of layers; the note gives the frequency.
struct Instrument {
    std::string name;
    int line = 0;
    std::vector<Layer> layers;
};

// A note or chord in a pattern, positioned on the step grid.
struct NoteHit {
    int step = 0;
    int steps = 1;
    std::vector<int> notes; // MIDI numbers; empty for a drum hit ("x") at the track's note
    double accent = 1.0;    // multiplies the track's velocity
};

struct Pattern {
    std::string name;
    int line = 0;
    int steps = 0;
    std::vector<NoteHit> hits;
};

struct PlayItem {
    std::string pattern;
    int times = 1;
    int line = 0;
};

struct Track {
    std::string name;
    int line = 0;
    std::string instrument;
    double gain = 0.0;
    double pan = 0.0;
    double velocity = 0.8;
    double gate = 0.9; // fraction of a note's length it is held
    int transpose = 0;
    int note = 60; // pitch of drum hits
    std::vector<PlayItem> sequence;
    BusEffects effects;
};

struct Recipe {
    std::string file;
    int lastLine = 0;
    int channels = 1;
    int rate = kSampleRate; // of the written file: kSampleRate, or half of it for long music
    std::uint64_t seed = 1;
    double tempo = 120.0;
    int stepsPerBeat = 4;
    double swing = 0.0; // fraction of a step that every second step is delayed
    std::optional<double> length;
    bool loop = false;
    int loopLine = 0;
    double gain = 0.0;
    std::optional<double> peak; // dBFS the result is scaled to
    std::optional<Tier> tier;   // the loudness the result must meet
    BusEffects master;
    std::vector<Layer> layers;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<Track> tracks;

    const Instrument* findInstrument(const std::string& name) const;
    const Pattern* findPattern(const std::string& name) const;
    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int trackSteps(const Track& track) const;
    double sequenceSeconds() const;
};

} // namespace pp::sfx
