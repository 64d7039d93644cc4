#pragma once
// A particle emitter's simulation: emission by rate and bursts, lifetime, speed, size, gravity,
// start colour, colour and size over lifetime, and an emission shape. Drawing is someone else's:
// read the live particles and draw a quad for each.
//
// Particles live in world space: once emitted they no longer follow the emitter. The pool is
// allocated when the settings are given; update() allocates nothing.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace pp {

// A value picked uniformly between min and max for each particle (equal bounds: a constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {} // implicit: `startSize = 2` reads naturally
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// Colour over a particle's life, t from 0 (birth) to 1 (death). Colour keys give red, green and
// blue, alpha keys the alpha, each blended linearly between the keys around t and held beyond the
// first and last key. No keys: white and opaque. Keys may be given in any order.
struct ColorGradient {
    struct ColorKey {
        float time = 0;
        Color color; // its alpha is not used
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Color evaluate(float t) const;
};

// A curve of values over a particle's life, linear between keys, held beyond the ends.
struct Curve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys; // none: 1 throughout
    float evaluate(float t) const;
};

enum class EmitterShape {
    Point,  // from the emitter's position, in every direction
    Circle, // from anywhere in a disc of `shapeRadius`, moving away from its centre
    Cone,   // from a base `shapeRadius` wide on each side of the emitter, across it, within
            // `coneAngle` degrees either side of the emitter's up axis (rotation 0: +y)
};

struct ParticleSettings {
    struct Burst {
        float time = 0; // seconds into each cycle
        int count = 0;
    };

    float duration = 5; // seconds of one emission cycle
    bool looping = true;
    float rateOverTime = 10; // particles per second
    std::vector<Burst> bursts;

    FloatRange startLifetime{5};  // seconds
    FloatRange startSpeed{5};     // world units per second
    FloatRange startSize{1};      // world units
    FloatRange startRotation{0};  // degrees
    FloatRange rotationSpeed{0};  // degrees per second
    float gravityModifier = 0;    // times 9.81 world units/s^2, pulling down (-y)
    Color startColor = Color::white();
    ColorGradient colorOverLifetime; // multiplied into the start colour
    Curve sizeOverLifetime;          // multiplied into the start size

    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1; // world units (circle, cone base)
    float coneAngle = 25;  // degrees either side of the axis

    int maxParticles = 1000;
};

struct Particle {
    Vec2 position;      // world units
    Vec2 velocity;      // world units per second
    float size = 1;     // world units, with the size over lifetime applied
    float rotation = 0; // degrees
    Color color;        // start colour times the colour over lifetime
    float age = 0, lifetime = 1;
    // What the particle was born with; the over-lifetime settings scale these.
    float startSize = 1;
    float angularVelocity = 0;
    Color startColor;
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, uint64_t seed = 1);

    // New settings: the pool is sized to maxParticles, emission stops and the live particles are
    // removed. Values out of range are clamped and logged; bursts outside the cycle never fire.
    void configure(ParticleSettings settings);
    const ParticleSettings& settings() const { return settings_; }
    // Changes that apply to particles emitted from now on (start colour) or to every live
    // particle from the next update (colour over lifetime), without touching the pool.
    void setStartColor(Color color) { settings_.startColor = color; }
    void setColorOverLifetime(ColorGradient gradient) { settings_.colorOverLifetime = std::move(gradient); }

    void seed(uint64_t seed);

    // Starts emitting from the beginning of a cycle (bursts fire again); does nothing while
    // already emitting. Live particles are kept.
    void play();
    // Stops emitting; live particles live out their lifetime.
    void stop();
    // Removes every live particle; emission carries on if it was on.
    void clear() { count_ = 0; }

    bool isEmitting() const { return emitting_; }
    // True while emitting or while any particle is alive.
    bool isPlaying() const { return emitting_ || count_ > 0; }

    // Advances by dt seconds with the emitter at a world position and rotation (degrees,
    // counter-clockwise). Particles born during the step start along the emitter's way from its
    // previous position and are already aged by the rest of the step, so a moving or fast
    // emitter leaves an even trail.
    void update(float dt, Vec2 emitterPosition, float emitterRotation);

    std::span<const Particle> particles() const { return {pool_.data(), count_}; }
    size_t particleCount() const { return count_; }

private:
    float uniform01();
    float pick(FloatRange range) { return lerp(range.min, range.max, uniform01()); }
    void emit(float at, float dt, Vec2 position, float rotation);
    void advance(Particle& p, float dt) const;

    ParticleSettings settings_;
    std::vector<Particle> pool_; // maxParticles slots; the first count_ are alive
    size_t count_ = 0;
    uint64_t rng_ = 0;
    bool emitting_ = false;
    float cycleTime_ = 0;   // seconds into the current cycle
    float rateCarry_ = 0;   // fraction of a particle owed by the rate
    bool hasLastEmitter_ = false;
    Vec2 lastEmitterPosition_;
    float lastEmitterRotation_ = 0;
};

} // namespace pp
