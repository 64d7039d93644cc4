/*
 * Simulates particles in a fixed pool whose live entries fill the front. Settings are cleaned up
 * once, in configure, so the stepping code can rely on finite values and a positive cycle length.
 * Each update first ages and moves the living, then walks the emission cycle and adds newcomers,
 * and last records where the emitter was for the next step. All randomness comes from one
 * generator state, so the same seed, settings and steps repeat the same effect.
 */
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/log.h"

namespace pp {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMostParticles = 100000; // a pool larger than this is a content mistake
constexpr float kShortestCycle = 0.01f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Finds the keys around t in an unsorted list and blends between them.
template <class Key, class Value, class Get>
Value evaluateKeys(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        // Among keys sharing a time, the last listed wins as the one before and the first listed
        // as the one after, so two keys at one time make a sharp step.
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    if (!before) return get(*after);
    if (!after) return get(*before);
    // Both keys sit exactly at t here, and blending would divide by zero. Otherwise keys of 1 at
    // time 0 and 0 at time 1 give 0.75 at t = 0.25.
    if (after->time <= before->time) return get(*before);
    return lerp(get(*before), get(*after), (t - before->time) / (after->time - before->time));
}

void warnClamped(const char* name, float was, float now) {
    Log::warning(std::string("particle system: ") + name + " " + std::to_string(was) + " is out of range; using " +
                 std::to_string(now));
}

void atLeast(const char* name, float& value, float lowest) {
    if (!(value >= lowest)) { // NaN too
        warnClamped(name, value, lowest);
        value = lowest;
    }
}

void atLeast(const char* name, FloatRange& range, float lowest) {
    atLeast(name, range.min, lowest);
    atLeast(name, range.max, lowest);
}

void finite(const char* name, float& value) {
    if (!std::isfinite(value)) {
        warnClamped(name, value, 0);
        value = 0;
    }
}

void finite(const char* name, FloatRange& range) {
    finite(name, range.min);
    finite(name, range.max);
}

// Turns counter-clockwise: (0, 1) by 90 degrees becomes (-1, 0).
Vec2 rotated(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace

Color ColorGradient::evaluate(float t) const {
    Color rgb = evaluateKeys(colorKeys, t, Color::white(), [](const ColorKey& k) { return k.color; });
    rgb.a = evaluateKeys(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return rgb;
}

float Curve::evaluate(float t) const {
    return evaluateKeys(keys, t, 1.0f, [](const Key& k) { return k.value; });
}

ParticleSystem::ParticleSystem(ParticleSettings settings, uint64_t seedValue) {
    seed(seedValue);
    configure(std::move(settings));
}

void ParticleSystem::configure(ParticleSettings s) {
    // The cycle must have a positive length, or the emission loop in update would make no
    // progress. Written as a negated comparison so that NaN is caught as well.
    if (!(s.duration >= kShortestCycle) || !std::isfinite(s.duration)) {
        warnClamped("duration", s.duration, kShortestCycle);
        s.duration = kShortestCycle;
    }
    // Both checks are needed: atLeast replaces negatives and NaN but lets infinity through, which
    // finite then turns into 0.
    atLeast("rate over time", s.rateOverTime, 0);
    finite("rate over time", s.rateOverTime);
    atLeast("start lifetime", s.startLifetime, 0);
    finite("start lifetime", s.startLifetime);
    atLeast("start size", s.startSize, 0);
    finite("start size", s.startSize);
    finite("start speed", s.startSpeed);
    finite("start rotation", s.startRotation);
    finite("rotation speed", s.rotationSpeed);
    finite("gravity modifier", s.gravityModifier);
    atLeast("shape radius", s.shapeRadius, 0);
    finite("shape radius", s.shapeRadius);
    finite("cone angle", s.coneAngle);
    for (ParticleSettings::Burst& b : s.bursts) {
        if (b.count < 0) {
            warnClamped("burst count", static_cast<float>(b.count), 0);
            b.count = 0;
        }
        // A burst at exactly the duration is outside too, because update tests a half-open span.
        // It is only reported and stays in the list.
        if (!(b.time >= 0 && b.time < s.duration)) {
            Log::warning("particle system: burst at " + std::to_string(b.time) + " s lies outside the " +
                         std::to_string(s.duration) + " s cycle and never fires");
        }
    }
    if (s.maxParticles < 0 || s.maxParticles > kMostParticles) {
        const int now = std::clamp(s.maxParticles, 0, kMostParticles);
        warnClamped("max particles", static_cast<float>(s.maxParticles), static_cast<float>(now));
        s.maxParticles = now;
    }
    settings_ = std::move(s);
    // Read the size from settings_, since s has just been moved from.
    pool_.assign(static_cast<size_t>(settings_.maxParticles), Particle{});
    count_ = 0;
    emitting_ = false;
}

void ParticleSystem::seed(uint64_t seedValue) { rng_ = seedValue; }

// SplitMix64: small, fast and good enough for scattering particles; the top 24 bits give the float.
float ParticleSystem::uniform01() {
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(z >> 40) * 0x1p-24f;
}

void ParticleSystem::play() {
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    hasLastEmitter_ = false; // a new press elsewhere must not streak from where the last one ended
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::update(float dt, Vec2 emitterPosition, float emitterRotation) {
    // A rejected step changes nothing, not even the remembered emitter position.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (!hasLastEmitter_) {
        lastEmitterPosition_ = emitterPosition;
        lastEmitterRotation_ = emitterRotation;
        hasLastEmitter_ = true;
    }

    // Age and move the live ones; the dead are replaced by the last live particle.
    for (size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put so that the particle moved into this slot is aged in this same
            // step. Pool order therefore changes as particles die.
            p = pool_[--count_];
            continue;
        }
        advance(p, dt);
        ++i;
    }

    // Emit over this step, one cycle piece at a time so a long step wraps a looping cycle.
    const ParticleSettings& s = settings_;
    float done = 0; // seconds of this step already emitted over
    while (emitting_ && done < dt) {
        // With a 5 s cycle at 4.9 s and a step of 0.3 s, the first piece covers 0.1 s up to the
        // end and, when looping, the second covers 0.2 s of the next cycle.
        const float left = s.duration - cycleTime_;
        const bool reachesEnd = dt - done >= left;
        const float span = reachesEnd ? left : dt - done;
        const float end = cycleTime_ + span;
        for (const ParticleSettings::Burst& b : s.bursts) {
            // The end is excluded, so a burst on the border between two steps fires once, in the
            // later one.
            if (b.time >= cycleTime_ && b.time < end) {
                for (int k = 0; k < b.count; ++k) emit(done + (b.time - cycleTime_), dt, emitterPosition, emitterRotation);
            }
        }
        if (s.rateOverTime > 0) {
            // At 10 per second with 0.5 carried over, a 0.1 s piece owes 1.5: one particle is
            // emitted 0.05 s in, when the debt reaches 1, and 0.5 is carried on.
            const float owed = rateCarry_ + s.rateOverTime * span;
            // The cap bounds the loop and keeps the conversion to int in range when the rate is
            // huge. The carry below still uses the uncapped amount.
            const int whole = static_cast<int>(std::min(owed, static_cast<float>(s.maxParticles) + 1));
            for (int n = 1; n <= whole; ++n) {
                emit(done + (static_cast<float>(n) - rateCarry_) / s.rateOverTime, dt, emitterPosition, emitterRotation);
            }
            rateCarry_ = owed - std::floor(owed);
        }
        done += span;
        cycleTime_ = end;
        if (reachesEnd) {
            cycleTime_ = 0;
            if (!s.looping) emitting_ = false;
        }
    }
    // Updated only after emission, because emit blends from the previous position and rotation to
    // the current ones.
    lastEmitterPosition_ = emitterPosition;
    lastEmitterRotation_ = emitterRotation;
}

void ParticleSystem::emit(float at, float dt, Vec2 position, float rotation) {
    if (count_ >= pool_.size()) return; // a full pool drops the newcomer
    const ParticleSettings& s = settings_;
    const float lifetime = pick(s.startLifetime);
    const float rest = dt - std::clamp(at, 0.0f, dt); // how long the particle has lived by the step's end
    // A particle that would already be dead by the step's end is not added. This also refuses a
    // lifetime of 0, so advance never divides by it.
    if (!(lifetime > rest)) return;

    // Born 0.05 s into a 0.1 s step, a particle starts halfway along the emitter's path and has
    // 0.05 s of age left to catch up on.
    const float f = std::clamp(at / dt, 0.0f, 1.0f);
    const Vec2 origin = lerp(lastEmitterPosition_, position, f);
    // The short way round, so turning from 179 to -179 degrees is a small turn.
    const float angle = lastEmitterRotation_ + std::remainder(rotation - lastEmitterRotation_, 360.0f) * f;
    Vec2 offset, direction;
    switch (s.shape) {
    case EmitterShape::Point: {
        const float a = uniform01() * 2 * std::numbers::pi_v<float>;
        direction = {std::cos(a), std::sin(a)};
        break;
    }
    case EmitterShape::Circle: {
        const float a = uniform01() * 2 * std::numbers::pi_v<float>;
        direction = {std::cos(a), std::sin(a)};
        // The square root matters because half the radius encloses a quarter of the area: a draw
        // of 0.25 lands at half the radius.
        offset = direction * (s.shapeRadius * std::sqrt(uniform01())); // even over the disc's area
        break;
    }
    case EmitterShape::Cone: {
        offset = {(uniform01() * 2 - 1) * s.shapeRadius, 0};
        const float a = (uniform01() * 2 - 1) * s.coneAngle * kDegrees;
        // Angle 0 points along +y; the emitter's rotation is applied below, to offset and
        // direction alike.
        direction = {-std::sin(a), std::cos(a)};
        break;
    }
    }

    Particle& p = pool_[count_++];
    p.position = origin + rotated(offset, angle);
    p.velocity = rotated(direction, angle) * pick(s.startSpeed);
    p.lifetime = lifetime;
    // The age must be set before advance, which reads it for colour and size but does not change
    // it. Newcomers join after update's ageing loop, so this is their only movement in the step.
    p.age = rest;
    p.startSize = pick(s.startSize);
    p.rotation = pick(s.startRotation);
    p.angularVelocity = pick(s.rotationSpeed);
    p.startColor = s.startColor;
    advance(p, rest);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    const ParticleSettings& s = settings_;
    // Velocity changes before position, so the step's gravity already affects this move.
    p.velocity.y -= kGravity * s.gravityModifier * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float t = p.age / p.lifetime;
    // Colour and size are worked out afresh from the birth values; scaling the current ones would
    // compound from step to step.
    p.color = p.startColor * s.colorOverLifetime.evaluate(t);
    p.size = p.startSize * s.sizeOverLifetime.evaluate(t);
}

} // namespace pp
