/*
 * Drives a ParticleSystem through hand-made time steps and checks its particles after them. A test
 * fills in ParticleSettings, usually starting from quiet(), builds the system, calls play() and
 * then advances it with update() or run(), which also pass the emitter's position and rotation.
 * Time moves only through those calls, so particle counts and ages can be worked out by hand.
 * Random values come from a seeded generator, which keeps the shape and seed tests repeatable.
 */
#include "platform/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/log.h"

namespace pp {
namespace {

// Settings with nothing random and nothing emitted unless a test asks for it.
ParticleSettings quiet() {
    // The 10 s lifetime outlasts the steps of the tests that keep it, so their particle counts are
    // simply the number emitted. Speed 0 leaves particles where they were born unless gravity
    // moves them.
    ParticleSettings s;
    s.rateOverTime = 0;
    s.startLifetime = 10;
    s.startSpeed = 0;
    s.shape = EmitterShape::Point;
    return s;
}

// Advances in whole steps, so a time that is not a multiple of step is rounded up. The 1e-5 margin
// absorbs float error in the summed t, which could otherwise add a step: 0.4 s at 0.02 s should be
// 20 updates, not 21.
void run(ParticleSystem& ps, float seconds, float step = 0.02f, Vec2 at = {}, float rotation = 0) {
    for (float t = 0; t < seconds - 1e-5f; t += step) ps.update(step, at, rotation);
}

TEST(ParticleSystem, BurstsEmitTheirCountOncePerCycle) {
    ParticleSettings s = quiet();
    s.duration = 1;
    s.bursts = {{0, 30}, {0.5f, 5}};
    ParticleSystem ps(s);
    ps.play();
    // The clock reads 0.02 s after this step, then 0.42, 0.62, 1.02 and 1.52 s after the runs
    // below. That passes the bursts at 0, 0.5, 1.0 and 1.5 s, for 30, 35, 65 and 70 particles.
    ps.update(0.02f, {}, 0);
    EXPECT_EQ(ps.particleCount(), 30u);
    run(ps, 0.4f);
    EXPECT_EQ(ps.particleCount(), 30u);
    run(ps, 0.2f);
    EXPECT_EQ(ps.particleCount(), 35u);
    run(ps, 0.4f); // the cycle wraps: both bursts again
    EXPECT_EQ(ps.particleCount(), 65u);
    run(ps, 0.5f);
    EXPECT_EQ(ps.particleCount(), 70u);

    // play() while emitting must not fire the bursts again.
    ps.play();
    ps.update(0.02f, {}, 0);
    EXPECT_EQ(ps.particleCount(), 70u);

    // One long step still fires every burst it passes, looping included.
    ParticleSystem once(s);
    once.play();
    once.update(2.2f, {}, 0);
    // In 2.2 s the 30-particle burst falls due at 0, 1 and 2 s and the 5-particle one at 0.5 and
    // 1.5 s, so 100 are born in one update.
    EXPECT_EQ(once.particleCount(), 30u * 3 + 5u * 2);
}

TEST(ParticleSystem, RateEmitsEvenlyOverTime) {
    ParticleSettings s = quiet();
    s.rateOverTime = 50;
    ParticleSystem ps(s);
    ps.play();
    // At 60 steps a second each step is owed 50 / 60 = 0.83 of a particle, so the fraction has to
    // carry over between updates; dropping it would emit nothing.
    run(ps, 1.0f, 1.0f / 60);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 50.0, 1.0);

    // A moving emitter leaves particles all along its way, not in a clump at the end.
    ParticleSettings fast = quiet();
    fast.rateOverTime = 1000;
    ParticleSystem trail(fast);
    trail.play();
    // Gives the emitter a known previous position at the origin. The particles born here are then
    // cleared, so the count below covers just the move.
    trail.update(0.01f, {0, 0}, 0);
    trail.clear();
    // 0.1 s at 1000 a second gives 100 particles over 10 units, about 0.1 apart. The 0.15 limit
    // below allows for rounding but not for a missing particle.
    trail.update(0.1f, {10, 0}, 0);
    ASSERT_EQ(trail.particleCount(), 100u);
    std::vector<float> xs;
    for (const Particle& p : trail.particles()) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_LT(xs.front(), 0.2f);
    EXPECT_GT(xs.back(), 9.8f);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i] - xs[i - 1], 0.15f) << "a gap in the trail at " << xs[i];
}

TEST(ParticleSystem, ParticlesExpireAtTheirLifetime) {
    ParticleSettings s = quiet();
    s.looping = false;
    s.duration = 0.1f;
    s.startLifetime = 1;
    s.bursts = {{0, 10}};
    ParticleSystem ps(s);
    ps.play();
    // The burst is 0.5 s old here, then 0.99 s and 1.01 s after the next two updates, which
    // brackets the 1 s lifetime closely from both sides.
    ps.update(0.5f, {}, 0);
    EXPECT_EQ(ps.particleCount(), 10u);
    EXPECT_FALSE(ps.isEmitting()) << "a cycle that is not looping ends";
    EXPECT_TRUE(ps.isPlaying()) << "while particles live";
    ps.update(0.49f, {}, 0);
    EXPECT_EQ(ps.particleCount(), 10u);
    ps.update(0.02f, {}, 0);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());

    // Lifetimes from a range are all within it.
    s.startLifetime = {0.5f, 1.5f};
    s.bursts = {{0, 200}};
    ParticleSystem ranged(s);
    ranged.play();
    ranged.update(0.001f, {}, 0);
    for (const Particle& p : ranged.particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
    }
}

TEST(ParticleSystem, StopLetsLiveParticlesLiveOut) {
    ParticleSettings s = quiet();
    s.rateOverTime = 100;
    s.startLifetime = 1;
    ParticleSystem ps(s);
    ps.play();
    run(ps, 0.5f);
    // About 50 particles, the oldest 0.5 s old. After 0.2 s more it is 0.7 s old, still under the
    // 1 s lifetime; after another 0.9 s even the youngest is past it.
    const size_t alive = ps.particleCount();
    ASSERT_GT(alive, 40u);
    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    run(ps, 0.2f);
    EXPECT_EQ(ps.particleCount(), alive) << "none born, none old enough to die yet";
    run(ps, 0.9f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());

    // play() after stop starts a fresh cycle; clear() removes the live ones but keeps emitting.
    ps.play();
    run(ps, 0.1f);
    EXPECT_GT(ps.particleCount(), 0u);
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0u);
    // Playing means emitting or having live particles, so an emptied system that still emits
    // counts as playing.
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, GravityPullsDownByItsModifier) {
    for (float modifier : {1.0f, 0.5f, -1.0f}) {
        ParticleSettings s = quiet();
        s.gravityModifier = modifier;
        s.bursts = {{0, 1}};
        ParticleSystem ps(s);
        ps.play();
        // This first step fires the burst, so the particle is born under the 90 degree rotation;
        // run() goes back to rotation 0.
        ps.update(0.001f, {}, 90); // the emitter's rotation has no say in where gravity pulls
        run(ps, 1.0f, 0.01f);
        const Particle& p = ps.particles()[0];
        EXPECT_NEAR(p.velocity.y, -9.81f * modifier, 0.05f) << modifier;
        EXPECT_NEAR(p.velocity.x, 0, 1e-6f);
        // Half of g times t squared gives 4.905 after 1 s. The 0.06 tolerance leaves room for
        // stepwise integration: at 0.01 s a step, an Euler scheme can be off by about 0.5 * 9.81 *
        // 0.01 = 0.05.
        EXPECT_NEAR(p.position.y, -0.5f * 9.81f * modifier, 0.06f) << modifier;
    }
}

TEST(ParticleSystem, ColourOverLifetimeScalesTheStartColour) {
    ParticleSettings s = quiet();
    s.startLifetime = 1;
    s.startColor = {1, 1, 0.5f, 1};
    s.colorOverLifetime.colorKeys = {{1, {0, 0, 1, 1}}, {0, {1, 0, 0, 1}}}; // out of order on purpose
    s.colorOverLifetime.alphaKeys = {{0, 1}, {1, 0}};
    s.bursts = {{0, 1}};
    ParticleSystem ps(s);
    ps.play();

    struct Sample { float age; Color expected; };
    // With a 1 s lifetime, age equals the position in the gradient. Halfway, the gradient is {0.5,
    // 0, 0.5, 0.5}; multiplied by the start colour {1, 1, 0.5, 1} it gives {0.5, 0, 0.25, 0.5}.
    const Sample samples[] = {{0.001f, {1, 0, 0, 1}}, {0.5f, {0.5f, 0, 0.25f, 0.5f}}, {0.999f, {0, 0, 0.5f, 0}}};
    float aged = 0;
    for (const Sample& sample : samples) {
        // Steps by the difference, because update() takes elapsed time and the samples list total
        // ages.
        ps.update(sample.age - aged, {}, 0);
        aged = sample.age;
        ASSERT_EQ(ps.particleCount(), 1u);
        const Color c = ps.particles()[0].color;
        EXPECT_NEAR(c.r, sample.expected.r, 0.01f) << "age " << sample.age;
        EXPECT_NEAR(c.g, sample.expected.g, 0.01f) << "age " << sample.age;
        EXPECT_NEAR(c.b, sample.expected.b, 0.01f) << "age " << sample.age;
        EXPECT_NEAR(c.a, sample.expected.a, 0.01f) << "age " << sample.age;
    }

    // A new start colour is for particles born from now on; a new gradient applies to all at once.
    ParticleSystem live(s);
    live.play();
    live.update(0.5f, {}, 0);
    live.setStartColor({0, 1, 0, 1});
    ColorGradient plain; // no keys: white, opaque
    live.setColorOverLifetime(plain);
    live.update(0.01f, {}, 0);
    // The white gradient leaves the start colour as it is, so this shows the particle kept the one
    // it was born with and ignored the later green.
    EXPECT_EQ(live.particles()[0].color, (Color{1, 1, 0.5f, 1}));
}

TEST(ParticleSystem, GradientHoldsBeyondItsEnds) {
    ColorGradient g;
    g.colorKeys = {{0.25f, {0, 1, 0, 1}}, {0.75f, {0, 0, 1, 1}}};
    // A single key holds over the whole range, so alpha is 0.2 at both ends.
    g.alphaKeys = {{0.5f, 0.2f}};
    EXPECT_EQ(g.evaluate(0), (Color{0, 1, 0, 0.2f}));
    EXPECT_EQ(g.evaluate(1), (Color{0, 0, 1, 0.2f}));
    EXPECT_NEAR(g.evaluate(0.5f).g, 0.5f, 1e-6f);

    Curve grow;
    grow.keys = {{0, 0}, {1, 2}};
    EXPECT_FLOAT_EQ(grow.evaluate(0.25f), 0.5f);
    // A curve without keys evaluates to 1, so as a multiplier it changes nothing.
    EXPECT_FLOAT_EQ(Curve{}.evaluate(0.3f), 1.0f);
}

TEST(ParticleSystem, SizeOverLifetimeScalesTheStartSize) {
    ParticleSettings s = quiet();
    s.startLifetime = 2;
    s.startSize = 0.4f;
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    s.bursts = {{0, 1}};
    ParticleSystem ps(s);
    ps.play();
    ps.update(1.0f, {}, 0);
    // Age 1 s of a 2 s lifetime is the curve's midpoint, a factor of 0.5, so 0.4 becomes 0.2.
    EXPECT_NEAR(ps.particles()[0].size, 0.2f, 1e-5f);
}

TEST(ParticleSystem, MaxParticlesIsNeverExceeded) {
    ParticleSettings s = quiet();
    s.maxParticles = 50;
    s.rateOverTime = 10000;
    s.bursts = {{0, 200}};
    ParticleSystem ps(s);
    ps.play();
    // Taken before the first update, so the check at the end also covers the filling of the pool,
    // when a growing vector would reallocate.
    const Particle* pool = ps.particles().data();
    for (int i = 0; i < 100; ++i) {
        // The first step alone asks for the burst of 200 plus 10000 * 0.016 = 160 more. The 100
        // steps last 1.6 s, well within the 10 s lifetime, so no particle dies and the pool stays
        // full.
        ps.update(0.016f, {}, 0);
        ASSERT_LE(ps.particleCount(), 50u);
    }
    EXPECT_EQ(ps.particleCount(), 50u);
    EXPECT_EQ(ps.particles().data(), pool) << "the pool must not move while running";
}

TEST(ParticleSystem, ShapesPlaceAndAimTheParticles) {
    // Radians in one degree; dividing an atan2 result by it gives degrees.
    const float deg = std::numbers::pi_v<float> / 180;
    ParticleSettings s = quiet();
    s.startSpeed = 2;
    s.bursts = {{0, 300}};

    // A cone turned a quarter left aims along -x, within its angle, from a base across that axis.
    s.shape = EmitterShape::Cone;
    s.coneAngle = 10;
    s.shapeRadius = 0.5f;
    ParticleSystem cone(s, 7);
    cone.play();
    // The tiny step fires the burst but moves particles by about 2e-6 at most, so the positions
    // read below are still the birth positions.
    cone.update(1e-6f, {3, 4}, 90);
    float spread = 0;
    for (const Particle& p : cone.particles()) {
        // Negating x measures the angle from the -x axis, so 0 is the middle of the cone and the
        // sign tells the side.
        const float angle = std::atan2(p.velocity.y, -p.velocity.x) / deg;
        EXPECT_LE(std::abs(angle), 10.001f);
        EXPECT_NEAR(p.velocity.length(), 2, 1e-4f);
        EXPECT_NEAR(p.position.x, 3, 1e-3f);
        EXPECT_LE(std::abs(p.position.y - 4), 0.5001f);
        spread = std::max(spread, std::abs(angle));
    }
    EXPECT_GT(spread, 8.0f) << "directions should fill the cone";

    // A circle places inside its disc and aims away from the centre.
    s.shape = EmitterShape::Circle;
    s.shapeRadius = 1.5f;
    ParticleSystem circle(s, 7);
    circle.play();
    circle.update(1e-6f, {}, 0);
    for (const Particle& p : circle.particles()) {
        EXPECT_LE(p.position.length(), 1.5001f);
        // The dot product of position and velocity is negative when a particle heads back towards
        // the centre, here the origin.
        const float along = p.position.x * p.velocity.x + p.position.y * p.velocity.y;
        EXPECT_GE(along, -1e-5f);
    }

    // A point aims every way.
    s.shape = EmitterShape::Point;
    ParticleSystem point(s, 7);
    point.play();
    point.update(1e-6f, {}, 0);
    int quadrants[4] = {};
    // The index is built from two signs: x > 0 adds 1 and y > 0 adds 2. An even spread of 300
    // would put 75 in each quadrant, so more than 40 leaves room for chance.
    for (const Particle& p : point.particles()) ++quadrants[(p.velocity.x > 0 ? 1 : 0) + (p.velocity.y > 0 ? 2 : 0)];
    for (int n : quadrants) EXPECT_GT(n, 40);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    ParticleSettings s;
    s.startSpeed = {1, 3};
    s.startSize = {0.1f, 0.4f};
    s.rateOverTime = 200;
    // The third system differs in its seed alone, so a different position in it must come from the
    // random numbers.
    ParticleSystem a(s, 42), b(s, 42), c(s, 43);
    for (ParticleSystem* ps : {&a, &b, &c}) {
        ps->play();
        run(*ps, 0.3f);
    }
    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool differs = false;
    for (size_t i = 0; i < a.particleCount(); ++i) {
        // Exact equality is meant: the same seed and the same steps repeat the same float
        // operations.
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        differs = differs || !(a.particles()[i].position == c.particles()[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleSystem, SettingsOutOfRangeAreClampedAndLogged) {
    // Must exist before the system is built, since the messages checked below are logged during
    // construction.
    LogCapture log;
    ParticleSettings s = quiet();
    s.maxParticles = -5;
    s.duration = 0;
    // The burst at 3 s lies beyond the end of the cycle, hence "never fires"; the one at 0 s has a
    // negative count.
    s.bursts = {{3, 10}, {0, -4}};
    ParticleSystem ps(s);
    EXPECT_TRUE(log.contains("max particles"));
    EXPECT_TRUE(log.contains("duration"));
    EXPECT_TRUE(log.contains("never fires"));
    EXPECT_TRUE(log.contains("burst count"));
    // settings() returns the corrected values, not the ones passed in.
    EXPECT_EQ(ps.settings().maxParticles, 0);
    ps.play();
    ps.update(1, {}, 0); // nothing to emit into; must not misbehave
    EXPECT_EQ(ps.particleCount(), 0u);
}

} // namespace
} // namespace pp
