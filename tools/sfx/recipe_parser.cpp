/*
 * Turns recipe text into a checked Recipe in one pass over the lines, then a final pass over the
 * finished recipe. Each line becomes a list of words; the first word either opens a block (layer,
 * instrument, pattern, track), closes one, or is a setting, and the open block decides which part
 * of the recipe the setting changes. Small readers take words by index, check units and ranges,
 * and throw RecipeError with the current line when something does not fit. Names may be used
 * before they are defined, because references between tracks, instruments and patterns are
 * resolved only once the last line is read.
 */
#include "sfx/recipe_parser.h"

#include "sfx/loudness.h"
#include "sfx/notes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace pp::sfx {

namespace {

// Upper limit for layer and sound lengths, starts, repeat intervals and the whole sequence.
// validate() spells out 600 in its message, so change both together.
constexpr double kMaxSeconds = 600.0;
// The message in frequency() repeats this number as text, so the two must agree.
constexpr double kMaxFrequency = 20000.0;

// The block that the next line belongs to. Instrument layers and the sound's own layers both use
// Layer; instrument_ tells them apart.
enum class Block { Top, Layer, Pattern, Track };

// The cast to unsigned char matters: std::tolower is undefined for negative values, which plain
// char can hold for non-ASCII bytes.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits a line into words; a word that starts with '#' begins a comment (so F#5 stays a note).
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // In 'freq F#5 # lead' the words kept are 'freq' and 'F#5', since only the first character
        // of a word is tested.
        if (word[0] == '#') break;
        out.push_back(word);
    }
    return out;
}

// Holds the state of one parse. It is good for a single run(), which moves the recipe out, and the
// text must outlive it because only a view is kept.
class Parser {
public:
    Parser(std::string_view text, const std::string& file) : text_(text) { recipe_.file = file; }

    // Cuts the text at newlines and handles one line at a time. A newline at the very end does not
    // add a line, so 'a', newline, 'b', newline counts two.
    Recipe run() {
        std::size_t begin = 0;
        while (begin < text_.size()) {
            std::size_t end = text_.find('\n', begin);
            // The last line may lack a newline; it then ends at the end of the text, and begin
            // moves past the size and stops the loop.
            if (end == std::string_view::npos) end = text_.size();
            std::string line(text_.substr(begin, end - begin));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++line_;
            w_ = words(line);
            // Blank and comment lines stop here, so statement() and the functions under it can
            // rely on w_[0] being there.
            if (!w_.empty()) statement();
            begin = end + 1;
        }
        // Empty text has no lines, yet its errors still need a line to name, so the count starts
        // at 1.
        recipe_.lastLine = std::max(1, line_);
        validate();
        // A member is not moved implicitly on return, so without std::move the whole recipe would
        // be copied.
        return std::move(recipe_);
    }

private:
    [[noreturn]] void fail(const std::string& message) const { fail(line_, message); }
    // Takes an explicit line for validate(), which runs when line_ already stands at the end of
    // the text and must point back to where a block began.
    [[noreturn]] void fail(int line, const std::string& message) const {
        throw RecipeError(recipe_.file, line, message);
    }

    // ---- words and values ----

    const std::string& word(std::size_t i, const char* what) const {
        // This is the bounds check for required words; callers may pass an index past the end and
        // get an error that says what was expected.
        if (i >= w_.size()) fail("'" + w_[0] + "' needs " + what);
        return w_[i];
    }

    // Called with the index after the last word a setting used, so leftovers are reported and not
    // silently ignored.
    void noMore(std::size_t i) const {
        if (i < w_.size()) fail("unexpected '" + w_[i] + "' after '" + w_[0] + "'");
    }

    // Reads the longest numeric prefix and treats what is left as a unit, ignoring case. '250ms'
    // gives 0.25, '2k' gives 2000 and '-6dB' gives -6.
    double number(const std::string& text, const std::string& what) const {
        double value = 0.0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // std::from_chars does not accept a leading plus sign, so it is stepped over first.
        if (first != last && *first == '+') ++first;
        auto [end, error] = std::from_chars(first, last, value);
        // from_chars also reads words such as 'inf' and 'nan'; the finite test turns them away
        // before they can slip through range checks, where comparisons with NaN are false.
        if (error != std::errc() || end == first || !std::isfinite(value))
            fail("'" + text + "' is not a number (" + what + ")");
        const std::string unit = lower(std::string_view(end, static_cast<std::size_t>(last - end)));
        if (unit.empty() || unit == "s" || unit == "hz" || unit == "db") return value;
        if (unit == "ms") return value / 1000.0;
        if (unit == "k" || unit == "khz") return value * 1000.0;
        fail("'" + text + "' has an unknown unit '" + unit + "' (" + what + ")");
    }

    double number(std::size_t i, const std::string& what) const {
        return number(word(i, what.c_str()), what);
    }

    // Both limits are allowed values. They are compared after the unit is applied, so '500ms' is
    // tested as 0.5, while the message quotes the word as it was written.
    double ranged(std::size_t i, const std::string& what, double low, double high) const {
        const double value = number(i, what);
        if (value < low || value > high) {
            std::ostringstream message;
            message << what << " must be between " << low << " and " << high << ", not " << w_[i];
            fail(message.str());
        }
        return value;
    }

    // The range check comes first, so the value is known to fit an int before the cast. '3.0'
    // passes and '2.5' is refused.
    int integer(std::size_t i, const std::string& what, int low, int high) const {
        const double value = ranged(i, what, low, high);
        if (value != std::floor(value)) fail(what + " must be a whole number, not " + w_[i]);
        return static_cast<int>(value);
    }

    double frequency(const std::string& text, const std::string& what) const {
        double hz = 0.0;
        // Only a capital A to G marks a note. A number begins with a digit, sign or point, so the
        // two forms cannot be confused: 'A4' goes to the note reader and '440' to number().
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'G') {
            const auto note = parseNote(text);
            if (!note) fail("'" + text + "' is not a note name (" + what + "; try C4, F#5, Bb3)");
            hz = midiToHz(*note);
        } else {
            hz = number(text, what);
        }
        // Zero is refused as well as negatives, and the check covers notes too, so a very high
        // note fails just like a large number.
        if (hz <= 0.0 || hz > kMaxFrequency)
            fail(what + " must be above 0 and at most 20000 Hz, not " + text);
        return hz;
    }

    // VALUE [-> VALUE] [over SECONDS] [lin|exp]
    Sweep sweep(std::size_t& i, const std::string& what, bool isFrequency, Curve defaultCurve) const {
        // Reads one end of the sweep. Notes such as C4 are accepted only where the value is a
        // frequency; pitch and fm index take plain numbers.
        auto value = [&](std::size_t at) {
            return isFrequency ? frequency(word(at, what.c_str()), what) : number(at, what);
        };
        // The index is the caller's own and advances past each word used, so the caller can carry
        // on with whatever follows the sweep.
        Sweep s = Sweep::constant(value(i++));
        s.curve = defaultCurve;
        if (i < w_.size() && w_[i] == "->") {
            ++i;
            s.to = value(i++);
            s.sweeping = true;
        }
        // The options come in any order, and the first word that is not one of them ends the sweep
        // without being consumed. That is how a filter finds its 'q' and how noMore() finds stray
        // words.
        while (i < w_.size()) {
            if (w_[i] == "over") {
                s.over = number(i + 1, what + " sweep time");
                if (s.over <= 0.0) fail("a sweep's 'over' time must be above 0");
                i += 2;
            } else if (w_[i] == "lin") {
                s.curve = Curve::Linear;
                ++i;
            } else if (w_[i] == "exp") {
                s.curve = Curve::Exponential;
                ++i;
            } else {
                break;
            }
        }
        // An exponential sweep moves by ratio, which has no meaning from or to zero. A constant
        // value skips the test, even though its curve may be exponential by default.
        if (s.sweeping && s.curve == Curve::Exponential && (s.from <= 0.0 || s.to <= 0.0))
            fail("an exponential sweep needs two values above 0 (" + what + ")");
        return s;
    }

    // ---- statements ----

    void statement() {
        // The order of the tests decides what a word means. Block words and 'end' win everywhere,
        // then a pattern takes the line as steps, then global settings are tried, and only then
        // those of the open block.
        const std::string& key = w_[0];
        if (key == "layer") return openLayer();
        if (key == "instrument") return openInstrument();
        if (key == "pattern") return openPattern();
        if (key == "track") return openTrack();
        if (key == "end") {
            noMore(1);
            block_ = Block::Top;
            // Without this reset, the state of a closed instrument would linger after its block
            // has ended.
            instrument_ = -1;
            return;
        }
        // Comes before the global settings, so inside a pattern a word like 'tempo' is read as a
        // step; the pattern must be ended first. back() is the open pattern because no other is
        // added while this block is open.
        if (block_ == Block::Pattern) return steps(recipe_.patterns.back(), 0);
        if (globalSetting()) return;
        if (block_ == Block::Layer) return layerSetting(currentLayer());
        if (block_ == Block::Track) return trackSetting(recipe_.tracks.back());
        // Reached outside any block. It also covers the effects of the whole sound, which
        // topSetting() passes on to busSetting().
        if (topSetting()) return;
        fail("unknown setting '" + key + "' (a layer's settings follow a 'layer' line)");
    }

    std::string blockName(const char* kind) const {
        const std::string& name = word(1, (std::string("a name for the ") + kind).c_str());
        noMore(2);
        return name;
    }

    void openLayer() {
        // One word after 'layer' is accepted and not stored; a second one is an error.
        if (w_.size() > 2) noMore(2);
        if (instrument_ >= 0 && block_ == Block::Layer) {
            auto& layers = recipe_.instruments[static_cast<std::size_t>(instrument_)].layers;
            // A new instrument already has one empty layer. A 'layer' line straight after it takes
            // over that one, and only a layer that has received a setting causes another to be
            // added.
            if (layers.back().touched) layers.emplace_back();
            layers.back().line = line_;
        } else {
            // Outside an instrument, the line starts a layer of the sound itself, which later
            // needs its own pitch.
            instrument_ = -1;
            recipe_.layers.emplace_back();
            recipe_.layers.back().line = line_;
        }
        block_ = Block::Layer;
    }

    // The instrument starts with one layer so that settings can follow its line directly, without
    // a 'layer' line in between.
    void openInstrument() {
        const std::string name = blockName("instrument");
        if (const Instrument* other = recipe_.findInstrument(name))
            fail("instrument '" + name + "' is already defined on line " + std::to_string(other->line));
        recipe_.instruments.push_back(Instrument{name, line_, {Layer{}}});
        recipe_.instruments.back().layers.back().line = line_;
        // Kept as an index because the vector may move its elements when more instruments are
        // added.
        instrument_ = static_cast<int>(recipe_.instruments.size()) - 1;
        block_ = Block::Layer;
    }

    void openPattern() {
        const std::string name = blockName("pattern");
        if (const Pattern* other = recipe_.findPattern(name))
            fail("pattern '" + name + "' is already defined on line " + std::to_string(other->line));
        recipe_.patterns.push_back(Pattern{name, line_, 0, {}});
        // lastHit_ indexes the hits of the pattern being read. A stale value would make a leading
        // '-' reach into a hit that this pattern does not have.
        lastHit_ = -1;
        instrument_ = -1;
        block_ = Block::Pattern;
    }

    // track NAME INSTRUMENT
    void openTrack() {
        // Only the shape of the line and the uniqueness of the name are checked here. The
        // instrument's name is stored as text and looked up in validate(), so it may be defined
        // further down.
        const std::string& name = word(1, "a name and an instrument");
        const std::string& instrument = word(2, "an instrument after its name");
        noMore(3);
        for (const auto& track : recipe_.tracks)
            if (track.name == name)
                fail("track '" + name + "' is already defined on line " + std::to_string(track.line));
        recipe_.tracks.emplace_back();
        recipe_.tracks.back().name = name;
        recipe_.tracks.back().line = line_;
        recipe_.tracks.back().instrument = instrument;
        // The first 'notes' line of this track must open a pattern of its own and not append to
        // that of the track before.
        inlinePattern_ = -1;
        instrument_ = -1;
        block_ = Block::Track;
    }

    // The reference points into a vector and is good only until a layer or instrument is added, so
    // it is fetched anew for each setting line.
    Layer& currentLayer() {
        if (instrument_ >= 0) return recipe_.instruments[static_cast<std::size_t>(instrument_)].layers.back();
        return recipe_.layers.back();
    }

    // Settings of the whole sound that mean the same wherever they appear.
    bool globalSetting() {
        // Returns false, with nothing changed, for a word it does not know, so that statement()
        // can try the open block next. Because it is asked first, these words cannot also be names
        // of layer or track settings.
        const std::string& key = w_[0];
        if (key == "channels") {
            recipe_.channels = integer(1, "channels", 1, 2);
        } else if (key == "rate") {
            // The range gives a clear message for far-off values; the next test then leaves just
            // the two rates that the renderer can deliver, full and half.
            int rate = integer(1, "rate", kSampleRate / 2, kSampleRate);
            if (rate != kSampleRate && rate != kSampleRate / 2)
                fail("rate is " + std::to_string(kSampleRate) + " or " + std::to_string(kSampleRate / 2));
            recipe_.rate = rate;
        } else if (key == "seed") {
            // The top value of 2^30 fits an int, which integer() needs for its cast.
            recipe_.seed = static_cast<std::uint64_t>(integer(1, "seed", 0, 1 << 30));
        } else if (key == "tempo") {
            recipe_.tempo = ranged(1, "tempo", 20, 400);
        } else if (key == "steps") {
            recipe_.stepsPerBeat = integer(1, "steps per beat", 1, 16);
        } else if (key == "swing") {
            recipe_.swing = ranged(1, "swing", 0, 0.5);
        } else if (key == "loop") {
            recipe_.loop = true;
            recipe_.loopLine = line_;
            // 'loop' takes no value, so it checks from word 1 and returns before the shared check
            // from word 2.
            noMore(1);
            return true;
        } else if (key == "peak") {
            recipe_.peak = ranged(1, "peak", -60, 0);
        } else if (key == "tier") {
            recipe_.tier = Loudness::tierNamed(word(1, "a tier"));
            if (!recipe_.tier) fail("tier is ui, action, loop, reward or music, not '" + w_[1] + "'");
        } else {
            return false;
        }
        noMore(2);
        return true;
    }

    // 'length' and 'gain' mean the whole sound here, but a layer's own values while a layer is
    // open, so 'end' is needed before setting them after a block.
    bool topSetting() {
        const std::string& key = w_[0];
        if (key == "length") {
            recipe_.length = ranged(1, "length", 0.001, kMaxSeconds);
            noMore(2);
        } else if (key == "gain") {
            recipe_.gain = ranged(1, "gain", -96, 48);
            noMore(2);
        } else {
            return busSetting(recipe_.master);
        }
        return true;
    }

    // Shared by the whole sound, tracks and the sound's own layers. A false result means the word
    // is not an effect, and the caller then gives its own error.
    bool busSetting(BusEffects& bus) {
        const std::string& key = w_[0];
        if (key == "filter") {
            // Each 'filter' line adds another stage, applied in the order written, whereas a
            // second 'echo' or 'reverb' line overwrites the values of the first.
            bus.filters.push_back(filter());
        } else if (key == "echo") {
            bus.echo.enabled = true;
            bus.echo.delay = ranged(1, "echo delay", 0.005, 2.0);
            // The limit stays below 1 because a feedback loop with a gain of 1 would never die
            // away.
            bus.echo.feedback = ranged(2, "echo feedback", 0, 0.95);
            // Optional values left out keep what the bus already holds.
            if (w_.size() > 3) bus.echo.mix = ranged(3, "echo mix", 0, 1);
            noMore(4);
        } else if (key == "reverb") {
            bus.reverb.enabled = true;
            bus.reverb.mix = ranged(1, "reverb mix", 0, 1);
            if (w_.size() > 2) bus.reverb.size = ranged(2, "reverb size", 0, 1);
            if (w_.size() > 3) bus.reverb.damp = ranged(3, "reverb damping", 0, 1);
            noMore(4);
        } else {
            return false;
        }
        return true;
    }

    FilterSettings filter() const {
        FilterSettings settings;
        const std::string type = word(1, "a type (lowpass, highpass, bandpass, lowpass1, highpass1)");
        if (type == "lowpass")
            settings.type = FilterType::Lowpass;
        else if (type == "highpass")
            settings.type = FilterType::Highpass;
        else if (type == "bandpass")
            settings.type = FilterType::Bandpass;
        else if (type == "lowpass1")
            settings.type = FilterType::Lowpass1;
        else if (type == "highpass1")
            settings.type = FilterType::Highpass1;
        else
            fail("unknown filter type '" + type + "' (lowpass, highpass, bandpass, lowpass1, highpass1)");
        // In 'filter lowpass 800 -> 200 over 0.5 q 2' the sweep starts at word 2 and leaves i at
        // 7, on 'q'; reading its value moves i to 9, the end of the line.
        std::size_t i = 2;
        settings.cutoff = sweep(i, "cutoff", true, Curve::Exponential);
        if (i < w_.size() && w_[i] == "q") {
            settings.q = ranged(i + 1, "q", 0.1, 30);
            i += 2;
        }
        // The end of the line is checked here, so callers must not check it again with their own
        // index.
        noMore(i);
        return settings;
    }

    void layerSetting(Layer& layer) {
        const std::string& key = w_[0];
        const bool inInstrument = instrument_ >= 0;
        // Marks the layer as used, so that the next 'layer' line in an instrument adds a new one.
        layer.touched = true;
        // Index of the next unread word. Each branch moves it past what it used and the noMore()
        // at the end reports the rest; env, filter, echo and reverb return early because their
        // readers check the line themselves.
        std::size_t i = 1;
        if (key == "wave") {
            const std::string& name = word(1, "a wave (sine, triangle, square, saw, noise, pink)");
            if (name == "sine")
                layer.wave = Wave::Sine;
            else if (name == "triangle")
                layer.wave = Wave::Triangle;
            else if (name == "square")
                layer.wave = Wave::Square;
            else if (name == "saw")
                layer.wave = Wave::Saw;
            else if (name == "noise")
                layer.wave = Wave::Noise;
            else if (name == "pink")
                layer.wave = Wave::Pink;
            else
                fail("unknown wave '" + name + "' (sine, triangle, square, saw, noise, pink)");
            i = 2;
            // A duty may follow only 'square'. After another wave the extra word stays unread and
            // is reported as unexpected.
            if (layer.wave == Wave::Square && i < w_.size()) layer.duty = ranged(i++, "duty", 0.05, 0.95);
        } else if (key == "duty") {
            layer.duty = ranged(i++, "duty", 0.05, 0.95);
        } else if (key == "freq") {
            layer.freq = sweep(i, "freq", true, Curve::Exponential);
        } else if (key == "pick") {
            // A second 'pick' line replaces the first list; it does not add to it.
            layer.pick.clear();
            for (; i < w_.size(); ++i)
                layer.pick.push_back(frequency(w_[i], "pick"));
            if (layer.pick.empty()) fail("'pick' needs one or more frequencies or notes");
        } else if (key == "pitch") {
            layer.pitch = sweep(i, "pitch", false, Curve::Linear);
            // Semitones are often zero or negative, which a sweep by ratio cannot handle. The test
            // looks at the curve alone, so 'pitch 3 exp' is refused too.
            if (layer.pitch.curve == Curve::Exponential) fail("pitch is in semitones; its sweeps are linear");
        } else if (key == "env") {
            envelope(layer.env, i);
            return;
        } else if (key == "length") {
            layer.length = ranged(i++, "length", 0.0005, kMaxSeconds);
        } else if (key == "start") {
            layer.start = ranged(i++, "start", 0, kMaxSeconds);
        } else if (key == "repeat") {
            // 'every' must come before 'fade'. 'repeat 4 every 0.25 fade 6' moves i from 2 to 4 to
            // 6; with the two swapped, 'every' is left over and reported. A missing interval is
            // caught in validate().
            layer.repeat = integer(i++, "repeat count", 1, 1000);
            if (i < w_.size() && w_[i] == "every") {
                layer.every = ranged(i + 1, "repeat interval", 0.0005, kMaxSeconds);
                i += 2;
            }
            if (i < w_.size() && w_[i] == "fade") {
                layer.repeatFade = ranged(i + 1, "repeat fade", 0, 96);
                i += 2;
            }
        } else if (key == "jitter") {
            if (i >= w_.size()) fail("'jitter' needs time, pitch or gain with a value");
            // Reads pairs of a name and a value, so one line can set one, two or all three
            // amounts; a name without a value fails in word().
            for (; i < w_.size(); i += 2) {
                if (w_[i] == "time")
                    layer.jitter.time = ranged(i + 1, "time jitter", 0, 10);
                else if (w_[i] == "pitch")
                    layer.jitter.pitch = ranged(i + 1, "pitch jitter", 0, 48);
                else if (w_[i] == "gain")
                    layer.jitter.gain = ranged(i + 1, "gain jitter", 0, 60);
                else
                    fail("unknown jitter '" + w_[i] + "' (time, pitch, gain)");
            }
        } else if (key == "vibrato") {
            layer.vibrato.rate = ranged(i++, "vibrato rate", 0.01, 50);
            layer.vibrato.depth = ranged(i++, "vibrato depth in semitones", 0, 12);
            if (i < w_.size() && w_[i] == "delay") {
                layer.vibrato.delay = ranged(i + 1, "vibrato delay", 0, 10);
                i += 2;
            }
        } else if (key == "tremolo") {
            layer.tremolo.rate = ranged(i++, "tremolo rate", 0.01, 100);
            layer.tremolo.depth = ranged(i++, "tremolo depth", 0, 1);
        } else if (key == "fm") {
            layer.fm.enabled = true;
            layer.fm.ratio = ranged(i++, "fm ratio", 0.01, 32);
            layer.fm.index = sweep(i, "fm index", false, Curve::Linear);
        } else if (key == "unison") {
            // The limit of 8 must match the fixed arrays of oscillators in the renderer's
            // renderVoice().
            layer.unison = integer(i++, "unison voices", 1, 8);
            if (i < w_.size()) layer.detune = ranged(i++, "unison detune in cents", 0, 100);
        } else if (key == "filter") {
            layer.filters.push_back(filter());
            return;
        } else if (key == "gain") {
            layer.gain = ranged(i++, "gain", -96, 48);
        } else if (key == "pan") {
            layer.pan = ranged(i++, "pan", -1, 1);
        } else if (key == "echo" || key == "reverb") {
            // The renderer mixes all layers and notes of an instrument straight into the track's
            // bus, so there is no separate signal that such an effect could work on.
            if (inInstrument)
                fail("'" + key + "' belongs on a track or the whole sound, not on an instrument's layer");
            busSetting(layer.effects);
            return;
        } else {
            fail("unknown layer setting '" + key + "'");
        }
        noMore(i);
    }

    // env A D S R, or env attack A hold H decay D sustain S release R (any of them, any order)
    void envelope(Envelope& env, std::size_t i) {
        // A value starts with a digit, sign or point, so a letter in the first word after 'env'
        // selects the named form. Parts that are not named keep their values.
        if (i < w_.size() && !w_[i].empty() && std::isalpha(static_cast<unsigned char>(w_[i][0]))) {
            for (; i < w_.size(); i += 2) {
                const std::string& part = w_[i];
                if (part == "attack")
                    env.attack = ranged(i + 1, "attack", 0, 60);
                else if (part == "hold")
                    env.hold = ranged(i + 1, "hold", 0, 60);
                else if (part == "decay")
                    env.decay = ranged(i + 1, "decay", 0, 60);
                else if (part == "sustain")
                    env.sustain = ranged(i + 1, "sustain level", 0, 1);
                else if (part == "release")
                    env.release = ranged(i + 1, "release", 0, 60);
                else
                    fail("unknown envelope part '" + part + "' (attack, hold, decay, sustain, release)");
            }
            return;
        }
        // Five words are 'env' and its four values. This form has no place for hold, which keeps
        // what it had.
        if (w_.size() != 5) fail("'env' takes attack decay sustain release, or named parts");
        env.attack = ranged(1, "attack", 0, 60);
        env.decay = ranged(2, "decay", 0, 60);
        env.sustain = ranged(3, "sustain level", 0, 1);
        env.release = ranged(4, "release", 0, 60);
    }

    void trackSetting(Track& track) {
        const std::string& key = w_[0];
        std::size_t i = 1;
        if (key == "notes") {
            // Consecutive 'notes' lines share one pattern, so a long melody can be split over
            // lines and a '-' at the start of a line holds the last note of the line above.
            if (inlinePattern_ < 0) {
                recipe_.patterns.push_back(Pattern{"", line_, 0, {}});
                inlinePattern_ = static_cast<int>(recipe_.patterns.size()) - 1;
                // The name contains spaces, which no word of a recipe can, so a 'play' line cannot
                // refer to it or clash with it; the line number keeps it unique.
                recipe_.patterns.back().name =
                    "(notes of track " + track.name + " on line " + std::to_string(line_) + ")";
                track.sequence.push_back(PlayItem{recipe_.patterns.back().name, 1, line_});
                lastHit_ = -1;
            }
            steps(recipe_.patterns[static_cast<std::size_t>(inlinePattern_)], 1);
            return;
        }
        // Any other track setting ends the run, so the next 'notes' line starts a new pattern at
        // its place in the sequence. Global settings do not get this far and leave the run open.
        inlinePattern_ = -1;
        if (key == "play") {
            if (w_.size() < 2) fail("'play' needs one or more pattern names");
            for (; i < w_.size(); ++i)
                track.sequence.push_back(playItem(w_[i]));
        } else if (key == "gain") {
            track.gain = ranged(i++, "gain", -96, 48);
        } else if (key == "pan") {
            track.pan = ranged(i++, "pan", -1, 1);
        } else if (key == "velocity") {
            track.velocity = ranged(i++, "velocity", 0, 1);
        } else if (key == "gate") {
            track.gate = ranged(i++, "gate", 0.05, 1);
        } else if (key == "transpose") {
            track.transpose = integer(i++, "transpose", -48, 48);
        } else if (key == "note") {
            const auto note = parseNote(word(i, "a note name"));
            if (!note) fail("'" + w_[i] + "' is not a note name (try C4, F#5, Bb3)");
            // This is the pitch for 'x' steps, which carry no note of their own.
            track.note = *note;
            ++i;
        } else if (busSetting(track.effects)) {
            // busSetting() has already checked the line to its end, and i still stands at 1.
            return;
        } else {
            fail("unknown track setting '" + key + "'");
        }
        noMore(i);
    }

    // 'riff*4' gives the pattern 'riff' four times and plain 'riff' gives it once. Whether the
    // pattern exists is left to validate().
    PlayItem playItem(const std::string& text) const {
        PlayItem item{text, 1, line_};
        const std::size_t star = text.find('*');
        if (star != std::string::npos) {
            item.pattern = text.substr(0, star);
            const std::string count = text.substr(star + 1);
            int times = 0;
            auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), times);
            // Requiring the number to reach the end of the word refuses 'riff*4x', and 'riff*'
            // fails because there are no digits to read.
            if (error != std::errc() || end != count.data() + count.size() || times < 1 || times > 1000)
                fail("'" + text + "' needs a repeat count from 1 to 1000 after '*'");
            item.times = times;
        }
        if (item.pattern.empty()) fail("'" + text + "' needs a pattern name");
        return item;
    }

    // Step words: a note or chord starts a note, '-' holds the one before, '.' rests, '|' is a bar line.
    void steps(Pattern& pattern, std::size_t from) {
        // Position and held note live in pattern.steps and lastHit_, so reading can continue over
        // several lines. 'C4 - . E4' puts C4 at step 0, lengthens it by one step, rests, puts E4
        // at step 3 and leaves the pattern four steps long.
        for (std::size_t i = from; i < w_.size(); ++i) {
            std::string text = w_[i];
            if (text == "|") continue;
            if (text == ".") {
                // After a rest there is nothing to hold, so a following '-' only lets time pass.
                lastHit_ = -1;
                ++pattern.steps;
                continue;
            }
            if (text == "-") {
                if (lastHit_ >= 0) ++pattern.hits[static_cast<std::size_t>(lastHit_)].steps;
                ++pattern.steps;
                continue;
            }
            NoteHit hit;
            hit.step = pattern.steps;
            // The accent mark is taken off first so that the rest can be read as 'x', a note or a
            // chord.
            if (text.back() == '!') {
                hit.accent = 1.25;
                text.pop_back();
            } else if (text.back() == '?') {
                hit.accent = 0.55;
                text.pop_back();
            }
            // An 'x' leaves the list of notes empty, and the renderer then plays the track's own
            // note.
            if (text != "x") {
                std::size_t begin = 0;
                // 'C4+E4' is read as characters 0 to 1 and 3 to 4, after which begin is 6 and the
                // loop ends. Allowing begin to equal the size hands the empty piece after a
                // trailing '+' to the chord reader as well.
                while (begin <= text.size()) {
                    std::size_t plus = text.find('+', begin);
                    if (plus == std::string::npos) plus = text.size();
                    const auto notes = parseChord(std::string_view(text).substr(begin, plus - begin));
                    if (notes.empty())
                        fail("'" + w_[i] +
                             "' is not a step (a note like C4 or F#5, a chord like C4:maj7 or "
                             "C4+E4, x for a hit, '-' to hold, '.' to rest)");
                    hit.notes.insert(hit.notes.end(), notes.begin(), notes.end());
                    begin = plus + 1;
                }
            }
            pattern.hits.push_back(hit);
            lastHit_ = static_cast<int>(pattern.hits.size()) - 1;
            ++pattern.steps;
        }
    }

    // ---- checks that need the whole recipe ----

    void validate() {
        // Runs after the last line and reports the line where the faulty block or item began. The
        // renderer relies on these checks.
        for (const auto& layer : recipe_.layers) {
            // Noise has no pitch, so only the other waves need a frequency from the layer itself.
            const bool pitched = layer.wave != Wave::Noise && layer.wave != Wave::Pink;
            if (pitched && !layer.freq && layer.pick.empty())
                fail(layer.line, "this layer needs a 'freq' (or 'pick'): only an instrument's layers take "
                                 "their pitch from a note");
            if (layer.repeat > 1 && layer.every <= 0.0)
                fail(layer.line, "'repeat' needs 'every SECONDS' to space the repeats");
        }
        // Instrument layers get the repeat check but no pitch check, because each note brings its
        // frequency.
        for (const auto& instrument : recipe_.instruments)
            for (const auto& layer : instrument.layers)
                if (layer.repeat > 1 && layer.every <= 0.0)
                    fail(layer.line, "'repeat' needs 'every SECONDS' to space the repeats");
        for (const auto& track : recipe_.tracks) {
            // The renderer dereferences the results of findInstrument() and findPattern() without
            // testing them, so each name must resolve here.
            if (!recipe_.findInstrument(track.instrument))
                fail(track.line, "unknown instrument '" + track.instrument + "'");
            if (track.sequence.empty())
                fail(track.line, "track '" + track.name + "' plays nothing ('play' or 'notes')");
            for (const auto& item : track.sequence)
                if (!recipe_.findPattern(item.pattern))
                    fail(item.line, "unknown pattern '" + item.pattern + "'");
        }
        for (const auto& pattern : recipe_.patterns)
            if (pattern.steps == 0) fail(pattern.line, "pattern '" + pattern.name + "' has no steps");
        if (recipe_.layers.empty() && recipe_.tracks.empty())
            fail(recipe_.lastLine, "nothing to render: add a 'layer' or a 'track'");
        // Asked for only after names and patterns are known to be good.
        const double sequence = recipe_.sequenceSeconds();
        if (sequence > kMaxSeconds) fail(recipe_.lastLine, "the tracks play longer than 600 seconds");
        // Without a length of its own a loop lasts as long as the tracks, and the renderer divides
        // by that time, so it must be above zero.
        if (recipe_.loop && !recipe_.length && sequence <= 0.0)
            fail(recipe_.loopLine, "a loop needs a 'length' (or tracks whose length it takes)");
    }

    std::string_view text_;
    Recipe recipe_;
    int line_ = 0;
    // Words of the current line, replaced for each line; references to them must not be kept
    // beyond one statement.
    std::vector<std::string> w_;
    Block block_ = Block::Top;
    int instrument_ = -1;    // index of the instrument whose layers are being read
    int inlinePattern_ = -1; // pattern that consecutive 'notes' lines of a track append to
    int lastHit_ = -1;       // hit that a '-' step extends
};

} // namespace

Recipe RecipeParser::parse(std::string_view text, const std::string& file) {
    return Parser(text, file).run();
}

Recipe RecipeParser::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path, 0, "cannot open the recipe");
    std::ostringstream text;
    // An empty file is not a read error here. It becomes empty text, and validate() then reports
    // that there is nothing to render.
    text << in.rdbuf();
    if (in.bad()) throw RecipeError(path, 0, "cannot read the recipe");
    // The temporary string lives until parse() returns, which is long enough for the view that the
    // parser keeps.
    return parse(text.str(), path);
}

} // namespace pp::sfx
