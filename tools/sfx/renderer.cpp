/*
 * Turns a checked recipe into interleaved samples. Each layer of the sound and each track is
 * rendered to its own bus, run through its effects and added to a master bus, which then gets its
 * effects, gain, offset removal, optional peak scaling, trimming and clipping. A track turns its
 * pattern steps into triggers, a trigger becomes one voice per repeat of a layer, and a voice is
 * computed sample by sample. One-shots use buses that grow as sound is added, while loops use
 * buses of fixed length on which anything past the end wraps to the start. Random values come from
 * seeds mixed from the recipe's seed and the position of the layer or note, so each part draws its
 * own.
 */
#include "sfx/renderer.h"

#include "sfx/dsp.h"
#include "sfx/effects.h"
#include "sfx/notes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace pp::sfx {

// Looks at the samples of all channels together and gives 0 when there are none.
double Audio::peak() const {
    double peak = 0.0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMinAttack = 0.0005; // shorter onsets click
constexpr double kMinRelease = 0.002;
// A one-shot ends where what is left stays below -72 dBFS: far under anything a game's mix lets
// through, and it keeps reverb tails from padding files with near-silence.
constexpr double kTailFloor = 2.5e-4;

// Amplitude, not power: 20 dB is a factor of 10 and -6 dB about 0.5.
double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Rounds to the nearest frame. Negative times become 0 first, since they could not be held in an
// unsigned count.
std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

// Sample buffers for one bus, one vector per channel.
struct Bus {
    // All channels have the same length, which frames() relies on when it asks only the first;
    // there must be at least one.
    std::vector<std::vector<double>> channels;

    explicit Bus(int count, std::size_t frames = 0)
        : channels(static_cast<std::size_t>(count), std::vector<double>(frames, 0.0)) {}
    std::size_t frames() const { return channels[0].size(); }
    // Only grows, with silence at the end, so frames already mixed are never lost.
    void ensure(std::size_t frames) {
        if (frames > this->frames())
            for (auto& channel : channels)
                channel.resize(frames, 0.0);
    }
};

// What a layer is asked to play: one note, or the single event of a sound's layer.
struct Trigger {
    double time = 0.0;     // seconds from the start of the clip (or of the loop)
    double gate = 0.0;     // seconds held; 0 lets the layer decide
    double hz = 0.0;       // the note's frequency; 0 when there is no note
    double velocity = 1.0; // linear amplitude
    double pan = 0.0;
    // Mixed again with the number of each repeat, so repeats of one event differ.
    std::uint64_t seed = 0;
};

// Everything a single voice needs once the event is resolved.
struct VoiceSetup {
    double hz = 0.0;
    // When true, the layer's own 'freq' gives the pitch and hz is not used.
    bool useFreqSweep = false;
    double gate = 0.0;      // infinity for a layer that sounds through a loop
    double span = 0.0;      // default span of sweeps
    double pitchOffset = 0; // semitones, from jitter
    double amplitude = 1.0;
    std::uint64_t seed = 0;
    // Periodic voices (a loop's layers without a length): rendered for warm + period frames.
    bool periodic = false;
    // Loop length in frames.
    std::size_t period = 0;
    // Frames rendered ahead of the loop and then thrown away.
    std::size_t warm = 0;
};

// Renders one recipe. It keeps a reference, so the recipe must outlive the job, and it expects one
// that has passed the parser's checks.
class RenderJob {
public:
    explicit RenderJob(const Recipe& recipe) : recipe_(recipe), channels_(recipe.channels) {
        if (recipe.loop) {
            loopSeconds_ = recipe.length ? *recipe.length : recipe.sequenceSeconds();
            // The loop must be a whole number of frames, at least one because positions are taken
            // modulo this count. The seconds are then worked out again from the frames, so
            // modulation rates fit the real length and not the requested one.
            loopFrames_ = std::max<std::size_t>(1, toFrames(loopSeconds_));
            loopSeconds_ = static_cast<double>(loopFrames_) / kSampleRate;
        }
    }

    Audio run() {
        // For a one-shot loopFrames_ is 0, so the buses start empty.
        Bus master(channels_, loopFrames_);
        for (std::size_t i = 0; i < recipe_.layers.size(); ++i) {
            const Layer& layer = recipe_.layers[i];
            Bus bus(channels_, loopFrames_);
            // The 1 keeps the seeds of layers apart from those of tracks, which mix in 2.
            const std::uint64_t seed = Random::mix(Random::mix(recipe_.seed, 1), i);
            // In a loop, a layer without a length sounds all the way round. One with a length is a
            // normal event whose end may wrap past the loop point.
            if (loop() && !layer.length) {
                renderPeriodic(layer, seed, bus);
            } else {
                Trigger trigger;
                trigger.seed = seed;
                renderEvent(layer, trigger, bus);
            }
            applyEffects(bus, layer.effects);
            mixBus(bus, 0.0, master);
        }
        for (std::size_t i = 0; i < recipe_.tracks.size(); ++i)
            renderTrack(recipe_.tracks[i], i, master);
        applyEffects(master, recipe_.master);
        return finish(master);
    }

private:
    bool loop() const { return recipe_.loop; }

    // ---- voices ----

    static Envelope safeEnvelope(const Layer& layer) {
        // renderEvent() uses the same adjusted copy to size its buffer, so the longer release is
        // also given room.
        Envelope env = layer.env;
        env.attack = std::max(env.attack, kMinAttack);
        env.release = std::max(env.release, kMinRelease);
        return env;
    }

    // Rounds a modulation rate to a whole number of cycles per loop.
    double loopRate(double rate) const {
        // At 5.3 Hz a 2 second loop holds 10.6 cycles, which become 11, or 5.5 Hz. The minimum of
        // one cycle keeps a very slow rate from rounding to zero.
        return std::max(1.0, std::round(rate * loopSeconds_)) / loopSeconds_;
    }

    // Computes one voice in mono: oscillators or noise, then the layer's filters, then envelope
    // and tremolo. Panning and placing in time are left to addVoice().
    std::vector<double> renderVoice(const Layer& layer, const VoiceSetup& v, std::size_t frames) const {
        std::vector<double> out(frames, 0.0);
        Random rng(v.seed);
        const Envelope env = safeEnvelope(layer);
        const bool noise = layer.wave == Wave::Noise || layer.wave == Wave::Pink;
        // Noise has no pitch to detune, so it uses a single voice.
        const int voices = noise ? 1 : layer.unison;
        // Voices with unrelated phases add up in power, so the sum is divided by the root of their
        // number: four voices are each scaled by 0.5.
        const double unisonGain = 1.0 / std::sqrt(static_cast<double>(voices));

        const double vibratoRate = v.periodic ? loopRate(layer.vibrato.rate) : layer.vibrato.rate;
        const double tremoloRate = v.periodic ? loopRate(layer.tremolo.rate) : layer.tremolo.rate;

        // Sweeps of a periodic voice restart every loop; its envelope and LFOs run on voice time.
        auto sweepTime = [&](std::size_t i) {
            if (!v.periodic) return static_cast<double>(i) / kSampleRate;
            const std::size_t period = v.period;
            // Sweep time is 0 at the first frame after the warm-up. With a period of 100 and a
            // warm-up of 250, frame 250 gives (250 + 100 - 50) % 100 = 0. Adding the period first
            // keeps the unsigned subtraction from going below zero.
            const std::size_t at = (i + period - v.warm % period) % period;
            return static_cast<double>(at) / kSampleRate;
        };
        // When nothing moves the pitch, it is computed once before the sample loop and not for
        // each sample.
        const bool dynamicPitch =
            (v.useFreqSweep && layer.freq->sweeping) || layer.pitch.sweeping || layer.vibrato.enabled();
        auto frequency = [&](std::size_t i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double st = sweepTime(i);
            const double base = v.useFreqSweep ? layer.freq->at(st, v.span) : v.hz;
            double semis = layer.pitch.at(st, v.span) + v.pitchOffset;
            if (layer.vibrato.enabled()) {
                double fade = 1.0;
                // With a delay of 0.3 s the vibrato starts at 0.3 s and reaches full depth at 0.45
                // s. A periodic voice ignores the delay, because a fade could not repeat round the
                // loop.
                if (!v.periodic && layer.vibrato.delay > 0.0)
                    fade = std::clamp((t - layer.vibrato.delay) / 0.15, 0.0, 1.0);
                semis += layer.vibrato.depth * fade * std::sin(kTwoPi * vibratoRate * t);
            }
            // Twelve semitones double the frequency.
            return semis == 0.0 ? base : base * std::exp2(semis / 12.0);
        };

        // Eight is the most unison voices the parser accepts; a higher limit there needs larger
        // arrays here.
        std::array<double, 8> phase{};
        std::array<double, 8> ratio{};
        std::array<double, 8> correction{};
        for (int k = 0; k < voices; ++k) {
            // Spreads the voices evenly over the detune width, centred on the pitch: three voices
            // with 20 cents lie at -10, 0 and +10.
            const double cents =
                voices > 1 ? layer.detune * (static_cast<double>(k) / (voices - 1) - 0.5) : 0.0;
            ratio[k] = std::exp2(cents / 1200.0);
            // Random starting phases keep detuned voices from beginning in step. A single voice
            // starts at 0.
            phase[k] = voices > 1 ? rng.unit() : 0.0;
            correction[k] = 1.0;
        }
        double modPhase = 0.0;
        double modCorrection = 1.0;
        if (v.periodic && !noise) {
            // Whole cycles per loop for every oscillator, so the phase at the end meets the start.
            double cycles = 0.0;
            // Adds up the cycles over just the frames that will be kept, so sweeps and vibrato are
            // included in the count.
            for (std::size_t i = 0; i < v.period; ++i)
                cycles += frequency(v.warm + i) / kSampleRate;
            for (int k = 0; k < voices; ++k) {
                const double own = cycles * ratio[k];
                // If the loop holds 100.4 cycles, the frequency is scaled by 100 / 100.4, about
                // 0.996, to make it 100. At least one cycle is kept, and a count of zero is left
                // alone to avoid dividing by it.
                correction[k] = own > 0.0 ? std::max(1.0, std::round(own)) / own : 1.0;
            }
            // The modulator follows the first voice after its correction and is then rounded in
            // its own right: 110 cycles at a ratio of 1.414 are 155.54, so it is scaled by about
            // 1.003 to reach 156.
            const double modCycles = cycles * correction[0] * layer.fm.ratio;
            if (layer.fm.enabled && modCycles > 0.0)
                modCorrection = std::max(1.0, std::round(modCycles)) / modCycles;
        }

        std::vector<double> periodicNoise;
        if (noise && v.periodic) {
            // One loop's worth of noise is drawn in advance and read round and round, so the
            // warm-up and the kept part follow the same repeating signal.
            periodicNoise.resize(v.period);
            for (double& s : periodicNoise)
                s = rng.bipolar();
        }
        PinkFilter pink;

        std::vector<Filter> filters;
        for (const auto& settings : layer.filters) {
            filters.emplace_back(settings.type, settings.q);
            // Sets the starting cutoff. Filters without a sweep keep it, while the others are
            // updated for each sample below.
            filters.back().setCutoff(settings.cutoff.at(0.0, v.span));
        }

        const double steadyHz = dynamicPitch ? 0.0 : frequency(0);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double s = 0.0;
            if (noise) {
                double white = 0.0;
                if (v.periodic)
                    white = periodicNoise[(i + v.period - v.warm % v.period) % v.period];
                else
                    white = rng.bipolar();
                s = layer.wave == Wave::Pink ? pink.process(white) : white;
            } else {
                const double hz = dynamicPitch ? frequency(i) : steadyHz;
                double offset = 0.0;
                if (layer.fm.enabled) {
                    const double index = layer.fm.index.at(sweepTime(i), v.span);
                    // The index is in radians while phases are in cycles, hence the division: an
                    // index of 2 shifts the phase by up to about 0.32 cycles.
                    offset = index * std::sin(kTwoPi * modPhase) / kTwoPi;
                    modPhase += hz * correction[0] * layer.fm.ratio * modCorrection / kSampleRate;
                    // Keeping only the fraction holds the phase between 0 and 1, so it does not
                    // lose precision in long sounds.
                    modPhase -= std::floor(modPhase);
                }
                for (int k = 0; k < voices; ++k) {
                    const double dt = hz * ratio[k] * correction[k] / kSampleRate;
                    // The modulation goes into a copy. Added to phase[k] itself, it would build up
                    // from sample to sample and bend the pitch.
                    double p = phase[k] + offset;
                    p -= std::floor(p);
                    s += waveSample(layer.wave, p, dt, layer.duty);
                    phase[k] += dt;
                    phase[k] -= std::floor(phase[k]);
                }
                s *= unisonGain;
            }
            if (!filters.empty()) {
                const double st = sweepTime(i);
                for (std::size_t f = 0; f < filters.size(); ++f) {
                    if (layer.filters[f].cutoff.sweeping)
                        filters[f].setCutoff(layer.filters[f].cutoff.at(st, v.span));
                    s = filters[f].process(s);
                }
            }
            // An infinite gate means the note is never let go, so only the held part of the
            // envelope is used.
            double amp =
                v.gate == std::numeric_limits<double>::infinity() ? env.heldLevel(t) : env.level(t, v.gate);
            // Starts at full level and dips by the depth: with 0.6 the factor moves between 1.0
            // and 0.4.
            if (layer.tremolo.enabled())
                amp *= 1.0 - layer.tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * tremoloRate * t));
            out[i] = s * amp * v.amplitude;
        }
        return out;
    }

    // Plays one event of a layer, with its repeats and random variation.
    void renderEvent(const Layer& layer, const Trigger& trigger, Bus& bus) const {
        const Envelope env = safeEnvelope(layer);
        for (int r = 0; r < layer.repeat; ++r) {
            // The parser allows at most 1000 repeats, so r + 1000 never equals an r used for the
            // voice's own seed below, and the two random streams stay apart.
            Random jitter(Random::mix(trigger.seed, static_cast<std::uint64_t>(r) + 1000));
            double time = trigger.time + layer.start + r * layer.every;
            // Time, pitch, gain and pick draw from one generator in this order, and an amount of
            // zero draws nothing. Turning one on therefore changes what the later ones get.
            if (layer.jitter.time > 0.0) time += jitter.bipolar() * layer.jitter.time;
            VoiceSetup v;
            v.pitchOffset = layer.jitter.pitch > 0.0 ? jitter.bipolar() * layer.jitter.pitch : 0.0;
            // Gain jitter only lowers the level, so the layer's gain remains the loudest it can
            // be.
            double gainDb = layer.gain - (layer.jitter.gain > 0.0 ? jitter.unit() * layer.jitter.gain : 0.0);
            // Four repeats with a fade of 6 play at 0, -2, -4 and -6 dB. The test for more than
            // one repeat also avoids dividing by zero.
            if (layer.repeat > 1) gainDb -= layer.repeatFade * r / (layer.repeat - 1);
            v.hz = trigger.hz;
            // A pick wins over both the note and the layer's 'freq'.
            if (!layer.pick.empty()) v.hz = layer.pick[jitter.below(layer.pick.size())];
            v.useFreqSweep = layer.freq.has_value() && layer.pick.empty();
            // The layer's own length comes first, then the time the note is held; with neither,
            // the sound lasts until its decay is over.
            if (layer.length)
                v.gate = *layer.length;
            else if (trigger.gate > 0.0)
                v.gate = trigger.gate;
            else
                v.gate = env.attack + env.hold + env.decay;
            v.span = v.gate;
            v.amplitude = dbToGain(gainDb) * trigger.velocity;
            v.seed = Random::mix(trigger.seed, static_cast<std::uint64_t>(r));
            // The release comes after the gate, so the buffer covers both, with one frame more to
            // allow for rounding.
            const std::size_t frames = toFrames(v.gate + env.release) + 1;
            const auto samples = renderVoice(layer, v, frames);
            const double pan = std::clamp(layer.pan + trigger.pan, -1.0, 1.0);
            // Jitter can move an event before the start of the clip; it is then played at 0.
            addVoice(samples, std::max(0.0, time), pan, bus);
        }
    }

    // A loop's layer without a length sounds throughout: rendered once round the loop after a
    // warm-up that lets its attack, filters and pink noise settle.
    void renderPeriodic(const Layer& layer, std::uint64_t seed, Bus& bus) const {
        const Envelope env = safeEnvelope(layer);
        VoiceSetup v;
        // The first pick is used and not a random one. Repeats, start and jitter play no part in a
        // layer that sounds all the time.
        v.hz = layer.pick.empty() ? 0.0 : layer.pick.front();
        v.useFreqSweep = layer.freq.has_value() && layer.pick.empty();
        v.gate = std::numeric_limits<double>::infinity();
        // Sweeps without a time of their own take the whole loop.
        v.span = loopSeconds_;
        v.amplitude = dbToGain(layer.gain);
        v.seed = seed;
        v.periodic = true;
        v.period = loopFrames_;
        v.warm = toFrames(env.attack + env.hold + env.decay + 0.5);
        const auto samples = renderVoice(layer, v, v.warm + v.period);
        // What is left is exactly one loop long, so addVoice() lays it once over the bus without
        // overlap.
        const std::vector<double> tail(samples.begin() + static_cast<std::ptrdiff_t>(v.warm), samples.end());
        addVoice(tail, 0.0, layer.pan, bus);
    }

    void addVoice(const std::vector<double>& samples, double time, double pan, Bus& bus) const {
        std::array<double, 2> gains{1.0, 1.0};
        // Only the far side is lowered: a pan of 0.5 gives 0.5 on the left and 1 on the right, and
        // the centre leaves both at 1. Mono ignores the pan.
        if (channels_ == 2) gains = {std::min(1.0, 1.0 - pan), std::min(1.0, 1.0 + pan)};
        std::size_t start = toFrames(time);
        if (loop()) {
            // In a loop of 100 frames, 30 samples starting at 90 fill frames 90 to 99 and then 0
            // to 19. A voice longer than the loop goes round again and adds to itself.
            start %= loopFrames_;
            for (std::size_t c = 0; c < bus.channels.size(); ++c) {
                auto& channel = bus.channels[c];
                std::size_t at = start;
                for (double s : samples) {
                    channel[at] += s * gains[c];
                    if (++at == loopFrames_) at = 0;
                }
            }
            return;
        }
        // Must come before the writes, because a one-shot's bus is only as long as what has been
        // added so far.
        bus.ensure(start + samples.size());
        for (std::size_t c = 0; c < bus.channels.size(); ++c)
            for (std::size_t i = 0; i < samples.size(); ++i)
                bus.channels[c][start + i] += samples[i] * gains[c];
    }

    // ---- sequencer ----

    void renderTrack(const Track& track, std::size_t index, Bus& master) const {
        // Neither this lookup nor that of the patterns is tested, as the parser has already made
        // sure that the names exist.
        const Instrument& instrument = *recipe_.findInstrument(track.instrument);
        const double step = recipe_.stepSeconds();
        Bus bus(channels_, loopFrames_);
        // Counted in steps over the whole sequence and not within one pattern.
        int position = 0;
        std::uint64_t event = 0;
        const std::uint64_t trackSeed = Random::mix(Random::mix(recipe_.seed, 2), index);
        for (const auto& item : track.sequence) {
            const Pattern& pattern = *recipe_.findPattern(item.pattern);
            for (int rep = 0; rep < item.times; ++rep) {
                for (const auto& hit : pattern.hits) {
                    const int at = position + hit.step;
                    // Odd steps come late by a part of a step: at 0.125 s per step and a swing of
                    // 0.25, step 3 moves from 0.375 s to about 0.406 s. Position in the track
                    // decides, so a pattern of odd length swings different steps on its next turn.
                    const double swing = (at % 2 == 1) ? recipe_.swing : 0.0;
                    Trigger trigger;
                    trigger.time = (at + swing) * step;
                    // A hit of 2 steps of 0.125 s with a gate of 0.8 is held for 0.2 s.
                    trigger.gate = hit.steps * step * track.gate;
                    // An accent cannot go above full level: 0.9 times 1.25 would be 1.125 and
                    // becomes 1.
                    trigger.velocity = std::min(1.0, track.velocity * hit.accent);
                    trigger.pan = track.pan;
                    std::vector<int> notes = hit.notes;
                    // A step written as 'x' has no notes and uses the track's own, which is
                    // transposed like any other.
                    if (notes.empty()) notes.push_back(track.note);
                    for (int note : notes) {
                        trigger.hz = midiToHz(note + track.transpose);
                        for (std::size_t l = 0; l < instrument.layers.size(); ++l) {
                            trigger.seed = Random::mix(Random::mix(trackSeed, event), l);
                            renderEvent(instrument.layers[l], trigger, bus);
                        }
                        // Counted once per note after its layers, so layers of a note share the
                        // number and differ by their index, while a repeated pattern gets new
                        // random values each time.
                        ++event;
                    }
                }
                // Uses the full length of the pattern, so rests at its end still take up time.
                position += pattern.steps;
            }
        }
        applyEffects(bus, track.effects);
        // The track's gain comes after its effects and therefore also scales their echoes and
        // reverb.
        mixBus(bus, track.gain, master);
    }

    // ---- buses ----

    void applyEffects(Bus& bus, const BusEffects& effects) const {
        if (!effects.any()) return;
        double tail = 0.0;
        // The effects built here serve only to ask for their tail. Tails are added up because each
        // effect feeds the next.
        if (effects.echo.enabled) tail += EchoEffect(effects.echo).tailSeconds();
        if (effects.reverb.enabled) tail += ReverbEffect(effects.reverb, 0).tailSeconds();
        if (!effects.filters.empty()) tail += 0.05;
        // A loop goes round until the effects' state repeats; a one-shot grows by the tail.
        int passes = 1;
        // A tail of 3 s on a 2 s loop needs two extra rounds, so three passes in all; there is at
        // least one extra even for a short tail.
        if (loop())
            passes = 1 + std::max(1, static_cast<int>(std::ceil(tail / loopSeconds_)));
        else
            bus.ensure(bus.frames() + toFrames(tail));
        const std::size_t frames = bus.frames();
        // Taken after the bus has grown, so a filter sweep without its own time also runs through
        // the tail of a one-shot.
        const double span = static_cast<double>(frames) / kSampleRate;
        for (std::size_t c = 0; c < bus.channels.size(); ++c) {
            auto& channel = bus.channels[c];
            std::vector<Filter> filters;
            for (const auto& settings : effects.filters) {
                filters.emplace_back(settings.type, settings.q);
                filters.back().setCutoff(settings.cutoff.at(0.0, span));
            }
            // Filters, echo and reverb keep state, so each channel gets its own. The reverb is
            // also told which channel it serves.
            EchoEffect echo(effects.echo);
            ReverbEffect reverb(effects.reverb, static_cast<int>(c));
            // The channel is overwritten below, so the passes read from a copy; otherwise the
            // second pass would process sound that already has the effects on it.
            const std::vector<double> input = channel;
            // State carries over from pass to pass while the output is replaced. The last pass
            // thus starts with the tail of the loop's end already sounding.
            for (int pass = 0; pass < passes; ++pass) {
                for (std::size_t i = 0; i < frames; ++i) {
                    const double t = static_cast<double>(i) / kSampleRate;
                    double s = input[i];
                    for (std::size_t f = 0; f < filters.size(); ++f) {
                        if (effects.filters[f].cutoff.sweeping)
                            filters[f].setCutoff(effects.filters[f].cutoff.at(t, span));
                        s = filters[f].process(s);
                    }
                    if (effects.echo.enabled) s = echo.process(s);
                    if (effects.reverb.enabled) s = reverb.process(s);
                    channel[i] = s;
                }
            }
        }
    }

    void mixBus(const Bus& bus, double gainDb, Bus& into) const {
        const double gain = dbToGain(gainDb);
        // A bus longer than the target extends it, so tails of tracks and layers are kept whole.
        into.ensure(bus.frames());
        for (std::size_t c = 0; c < bus.channels.size(); ++c)
            for (std::size_t i = 0; i < bus.frames(); ++i)
                into.channels[c][i] += bus.channels[c][i] * gain;
    }

    // The order matters: gain and offset removal come first, the peak is measured on their result,
    // and cutting, clipping and the change of rate follow.
    Audio finish(Bus& master) const {
        const double gain = dbToGain(recipe_.gain);
        std::size_t frames = master.frames();
        if (!loop()) {
            // Room for the offset filter's own settling, so the mean ends at zero.
            master.ensure(frames + toFrames(0.05));
            frames = master.frames();
        }
        // The offset filter needs time to settle. In a loop it goes round three times and the last
        // round is kept, so its state at the start follows on from the end.
        const int passes = loop() ? 3 : 1;
        double peak = 0.0;
        for (auto& channel : master.channels) {
            DcBlocker dc;
            const std::vector<double> input = channel;
            for (int pass = 0; pass < passes; ++pass)
                for (std::size_t i = 0; i < frames; ++i)
                    channel[i] = dc.process(input[i] * gain);
            // One peak over all channels leads to one scale, which keeps the balance between left
            // and right.
            for (double s : channel)
                peak = std::max(peak, std::abs(s));
        }
        // Silence has no peak to scale from and would divide by zero. With a target of -6 dB and a
        // measured peak of 0.25, the scale is about 2.
        if (recipe_.peak && peak > 0.0) {
            const double scale = dbToGain(*recipe_.peak) / peak;
            for (auto& channel : master.channels)
                for (double& s : channel)
                    s *= scale;
        }

        std::size_t keep = frames;
        if (loop()) {
            keep = loopFrames_;
        } else if (recipe_.length) {
            // A length beyond the end of the sound is filled with silence, and one frame is the
            // least that is kept.
            keep = std::max<std::size_t>(1, toFrames(*recipe_.length));
            master.ensure(keep);
            // A cut through sound ends in a short fade rather than a step.
            const std::size_t fade = std::min<std::size_t>(keep, toFrames(0.005));
            for (auto& channel : master.channels)
                for (std::size_t i = 0; i < fade; ++i)
                    channel[keep - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        } else {
            // Searches each channel from its end for the last sample at or above the floor and
            // keeps the longest result, so one channel cannot cut off the other.
            keep = 1;
            for (const auto& channel : master.channels)
                for (std::size_t i = channel.size(); i-- > 0;)
                    if (std::abs(channel[i]) >= kTailFloor) {
                        keep = std::max(keep, i + 1);
                        break;
                    }
            // The last few milliseconds fade to zero so the cut is not a step.
            const std::size_t fade = std::min<std::size_t>(keep + toFrames(0.01), master.frames());
            for (auto& channel : master.channels)
                for (std::size_t i = keep; i < fade; ++i)
                    channel[i] *= 1.0 - static_cast<double>(i - keep) / static_cast<double>(fade - keep);
            keep = fade;
        }

        Audio audio;
        audio.channels = channels_;
        // Frames are interleaved: both channels of frame 0, then both of frame 1.
        audio.samples.resize(keep * static_cast<std::size_t>(channels_));
        for (std::size_t i = 0; i < keep; ++i)
            for (int c = 0; c < channels_; ++c) {
                double s = master.channels[static_cast<std::size_t>(c)][i];
                // Counts single samples, not frames, so a stereo frame can add two. The count is
                // taken at the full rate.
                if (std::abs(s) > 1.0) {
                    ++audio.clipped;
                    s = std::clamp(s, -1.0, 1.0);
                }
                audio.samples[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = s;
            }
        // Halving comes last, so everything before it works at one fixed rate. The loop flag makes
        // the filter read across the loop point.
        if (recipe_.rate != kSampleRate) audio = halveRate(audio, loop());
        return audio;
    }

    const Recipe& recipe_;
    int channels_ = 1;
    double loopSeconds_ = 0.0;
    std::size_t loopFrames_ = 0; // 0 for a one-shot, whose buses grow as voices are added
};

} // namespace

Audio Renderer::render(const Recipe& recipe) {
    return RenderJob(recipe).run();
}

// Halves the rate by low-pass filtering and keeping every second frame. Without the filter,
// content above the new upper limit would fold back as false tones.
Audio halveRate(const Audio& in, bool loop) {
    // A windowed-sinc low pass at a quarter of the input rate (the output's Nyquist frequency).
    constexpr int half = 24;
    double taps[2 * half + 1];
    double sum = 0;
    for (int k = -half; k <= half; ++k) {
        double x = k * 0.5 * 3.14159265358979323846;
        // The value at 0 is the limit of sin(x) / x, given directly because the division would be
        // 0 by 0.
        double sinc = k == 0 ? 1.0 : std::sin(x) / x;
        // A Blackman window. Dividing by half + 1 puts its zeros at -25 and 25, just outside the
        // taps.
        double window = 0.42 + 0.5 * std::cos(3.14159265358979323846 * k / (half + 1)) +
                        0.08 * std::cos(2 * 3.14159265358979323846 * k / (half + 1));
        taps[k + half] = sinc * window;
        sum += taps[k + half];
    }
    // With a sum of 1, a constant signal passes at the same level.
    for (double& t : taps) t /= sum;
    const auto channels = static_cast<std::size_t>(in.channels);
    const std::size_t frames = in.frames();
    Audio out;
    out.channels = in.channels;
    out.rate = in.rate / 2;
    out.clipped = in.clipped;
    // An odd last frame is dropped: 5 frames give 2.
    const std::size_t kept = frames / 2;
    out.samples.assign(kept * channels, 0.0);
    for (std::size_t f = 0; f < kept; ++f)
        for (std::size_t c = 0; c < channels; ++c) {
            double acc = 0;
            for (int k = -half; k <= half; ++k) {
                // Signed, because the first output frames reach back before frame 0.
                auto at = static_cast<long long>(2 * f) + k;
                if (loop) {
                    at %= static_cast<long long>(frames);
                    // The remainder of a negative number is negative in C++, so with 100 frames -3
                    // stays -3 and must be moved to 97.
                    if (at < 0) at += static_cast<long long>(frames);
                } else if (at < 0 || at >= static_cast<long long>(frames)) {
                    // Beyond the ends of a one-shot there is silence, so those taps add nothing.
                    continue;
                }
                acc += taps[k + half] * in.samples[static_cast<std::size_t>(at) * channels + c];
            }
            out.samples[f * channels + c] = acc;
        }
    return out;
}

} // namespace pp::sfx
