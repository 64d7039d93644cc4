/*
 * Answers timing and level questions about a parsed recipe: where a glide or an envelope stands at
 * a given moment, and how long the tracks run. The answers depend on the stored settings alone, so
 * times can be asked for in any order. Lookups by name return the first match or null.
 */
#include "sfx/recipe.h"

#include <algorithm>
#include <cmath>

namespace pp::sfx {

namespace {
std::string located(const std::string& file, int line, const std::string& message) {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}
} // namespace

// The base class is built before file_, so the text is made while file still holds its value.
RecipeError::RecipeError(std::string file, int line, const std::string& message)
    : std::runtime_error(located(file, line, message)), file_(std::move(file)), line_(line),
      message_(message) {}

double Sweep::at(double t, double defaultSpan) const {
    if (!sweeping) return from;
    const double span = over > 0.0 ? over : defaultSpan;
    if (span <= 0.0 || t >= span) return to;
    const double x = std::clamp(t / span, 0.0, 1.0);
    // Equal times give equal ratios: 200 to 800 is at 400 halfway, where the linear curve is at
    // 500. Both ends must be non-zero and of one sign.
    if (curve == Curve::Exponential) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

namespace {
double fall(double x) {
    const double y = 1.0 - std::clamp(x, 0.0, 1.0);
    return y * y * y;
}
} // namespace

double Envelope::heldLevel(double t) const {
    if (t < 0.0) return 0.0;
    // A zero attack skips this branch, and so its division; a zero decay does the same below.
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.0;
    t -= hold;
    if (t < decay) return sustain + (1.0 - sustain) * fall(t / decay);
    return sustain;
}

double Envelope::level(double t, double gate) const {
    if (t < gate) return heldLevel(t);
    const double r = t - gate;
    if (r >= release) return 0.0;
    // The release starts from the level reached when the gate closed: halfway through the attack,
    // that is 0.5.
    return heldLevel(gate) * fall(r / release);
}

const Instrument* Recipe::findInstrument(const std::string& name) const {
    for (const auto& instrument : instruments)
        if (instrument.name == name) return &instrument;
    return nullptr;
}

const Pattern* Recipe::findPattern(const std::string& name) const {
    for (const auto& pattern : patterns)
        if (pattern.name == name) return &pattern;
    return nullptr;
}

int Recipe::trackSteps(const Track& track) const {
    int steps = 0;
    for (const auto& item : track.sequence)
        if (const Pattern* pattern = findPattern(item.pattern)) steps += pattern->steps * item.times;
    return steps;
}

double Recipe::sequenceSeconds() const {
    int steps = 0;
    for (const auto& track : tracks)
        steps = std::max(steps, trackSteps(track));
    // The longest track decides: 32 steps at tempo 120 with 4 steps per beat last 4 s.
    return steps * stepSeconds();
}

} // namespace pp::sfx
